// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The one synthesiser of all sound output: the speaker's square wave, each sample
// the wave's mean level over the sample period (so no harsh aliasing), silent for
// frequencies the sample rate cannot carry or nobody can hear, and with short
// ramps instead of clicks where the sound starts and stops.

#include <cstddef>
#include <cstdint>

namespace kv {

inline constexpr int kHighestAudibleHz = 20000;

struct Synthesiser {
  int sampleRate = 44100;
  double amplitude = 0.22;  // of full scale: a moderate volume
  double rampSeconds = 0.002;
  double frequency = 0.0;  // of the wave being rendered
  double phase = 0.0;      // in periods, 0..1
  double level = 0.0;      // envelope, 0..1
  double targetLevel = 0.0;
};

bool Audible(int sampleRate, uint16_t hz);
// The speaker's new state.
void SetTone(Synthesiser& s, bool sounding, uint16_t hz);
void RenderSamples(Synthesiser& s, int16_t* out, std::size_t count);

}  // namespace kv
