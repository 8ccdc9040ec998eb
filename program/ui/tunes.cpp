// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "ui/tunes.h"

#include "state/program.h"

namespace kv {
namespace {

void Note(Platform& p, uint16_t hz, int ms) {
  Sound(p, hz);
  Delay(p, ms);
}

// Three tones of 30 ms, then silence, `times` times over.
void Buzz(Platform& p, int times, uint16_t a, uint16_t b, uint16_t c) {
  for (int i = 0; i < times; ++i) {
    Note(p, a, 30);
    Note(p, b, 30);
    Note(p, c, 30);
    NoSound(p);
  }
}

}  // namespace

void PlayBeepAlways(Program& program, Beep beep) {
  Note(program.platform, beep.hz, beep.ms);
  NoSound(program.platform);
}

void PlayBeep(Program& program, Beep beep) {
  if (program.state.settings.soundOn) PlayBeepAlways(program, beep);
}

void TempoUpTune(Program& program) {
  if (!program.state.settings.soundOn) return;
  Platform& p = program.platform;
  for (uint16_t hz : kFanfareNotes) {
    Note(p, hz, 120);
    NoSound(p);
  }
}

void SweepTune(Program& program, uint8_t sweeps) {
  if (!program.state.settings.soundOn) return;
  Platform& p = program.platform;
  const auto last = static_cast<uint8_t>(sweeps + 2);
  if (last < 3) return;
  for (int i = 3; i <= last; ++i) {
    for (int m = 50; m >= 1; --m) {
      // 16-bit arithmetic: below zero the frequency wraps far above hearing.
      Note(p, static_cast<uint16_t>(20 * m + 40 - 50 * i), 10);
    }
    Note(p, static_cast<uint16_t>(140 - 5 * i), 60);
    NoSound(p);
  }
}

void WrongAnswerTune(Program& program) {
  if (!program.state.settings.soundOn) return;
  Buzz(program.platform, 10, 1360, 180, 30);
}

void AbortSignal(Program& program) {
  if (!program.state.settings.soundOn) return;
  Buzz(program.platform, 7, 600, 980, 300);
}

void TopTempoTune(Program& program) {
  if (!program.state.settings.soundOn) return;
  Platform& p = program.platform;
  for (std::size_t i = 0; i + 1 < kMelodySteps.size(); ++i) {
    Note(p, kScaleNotes[kMelodySteps[i] - 1u], 100);
    NoSound(p);
  }
  Note(p, kScaleNotes[kMelodySteps.back() - 1u], 400);
  NoSound(p);
  Delay(p, 300);
}

void RisingToneTune(Program& program) {
  if (!program.state.settings.soundOn) return;
  for (int f = 20; f <= 1420; f += 20) Note(program.platform, static_cast<uint16_t>(f + 400), 3);
}

}  // namespace kv
