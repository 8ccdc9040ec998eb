// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "ui/tunes.h"

#include "run/platform.h"
#include "state/program_state.h"

namespace kv {
namespace {

// Leaves the tone sounding, so notes in a row join without a gap; the caller must end with
// NoSound.
void Note(Platform& p, uint16_t hz, int ms) {
  Sound(p, hz);
  Delay(p, ms);
}

// Three tones of 30 ms, then silence, `times` times over.
void Buzz(Platform& p, int times, uint16_t a, uint16_t b, uint16_t c) {
  for (int i = 0; i < times; ++i) {
    // One round lasts 90 ms. No pause follows the silence, so the next round starts at once.
    Note(p, a, 30);
    Note(p, b, 30);
    Note(p, c, 30);
    NoSound(p);
  }
}

}  // namespace

// Blocks for the length of the tone, since Delay does the timing.
void PlayBeepAlways(Platform& p, Beep beep) {
  Note(p, beep.hz, beep.ms);
  NoSound(p);
}

void PlayBeep(Platform& p, const Settings& settings, Beep beep) {
  if (settings.soundOn) PlayBeepAlways(p, beep);
}

void TempoUpTune(Platform& p, const Settings& settings) {
  if (!settings.soundOn) return;
  // 22 notes of 120 ms hold the program for about 2.6 seconds.
  for (uint16_t hz : kFanfareNotes) {
    Note(p, hz, 120);
    NoSound(p);
  }
}

void SweepTune(Platform& p, const Settings& settings, uint8_t sweeps) {
  if (!settings.soundOn) return;
  // The sum is cut to 8 bits: 0 sweeps give 2 and 254 give 0, and both return below. With 3 sweeps
  // i runs from 3 to 5.
  const auto last = static_cast<uint8_t>(sweeps + 2);
  if (last < 3) return;
  for (int i = 3; i <= last; ++i) {
    // For i = 3 the tones fall from 890 Hz by 20 Hz each to 10 Hz at m = 6; m = 5 gives -10, which
    // wraps to 65526.
    for (int m = 50; m >= 1; --m) {
      // 16-bit arithmetic: below zero the frequency wraps far above hearing.
      Note(p, static_cast<uint16_t>(20 * m + 40 - 50 * i), 10);
    }
    Note(p, static_cast<uint16_t>(140 - 5 * i), 60);
    NoSound(p);
  }
}

void WrongAnswerTune(Platform& p, const Settings& settings) {
  if (!settings.soundOn) return;
  Buzz(p, 10, 1360, 180, 30);
}

void AbortSignal(Platform& p, const Settings& settings) {
  if (!settings.soundOn) return;
  Buzz(p, 7, 600, 980, 300);
}

void TopTempoTune(Platform& p, const Settings& settings) {
  if (!settings.soundOn) return;
  // Stops one short of the end because the last step is held for 400 ms below. Steps count from 1,
  // hence the - 1u: step 9 reads index 8, 704 Hz.
  for (std::size_t i = 0; i + 1 < kMelodySteps.size(); ++i) {
    Note(p, kScaleNotes[kMelodySteps[i] - 1u], 100);
    NoSound(p);
  }
  Note(p, kScaleNotes[kMelodySteps.back() - 1u], 400);
  NoSound(p);
  Delay(p, 300);
}

void RisingToneTune(Platform& p, const Settings& settings) {
  if (!settings.soundOn) return;
  for (int f = 20; f <= 1420; f += 20) Note(p, static_cast<uint16_t>(f + 400), 3);
}

}  // namespace kv
