// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "sound/synthesiser.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// The integral of the square wave (+1 in the first half period, -1 in the second)
// from 0 to u periods; whole periods add nothing.
double SquareIntegral(double u) {
  const double f = u - std::floor(u);
  return f < 0.5 ? f : 1.0 - f;
}

}  // namespace

bool Audible(int sampleRate, uint16_t hz) {
  return hz > 0 && hz <= kHighestAudibleHz && 2.0 * hz < sampleRate;
}

void SetTone(Synthesiser& s, bool sounding, uint16_t hz) {
  if (sounding && Audible(s.sampleRate, hz)) {
    s.frequency = hz;
    s.targetLevel = 1.0;
  } else {
    // The last audible wave fades out; an inaudible request silences it.
    s.targetLevel = 0.0;
  }
}

void RenderSamples(Synthesiser& s, int16_t* out, std::size_t count) {
  // Silence that stays silence: no ramp, no phase to move.
  if (s.level == 0.0 && s.targetLevel == 0.0) {
    std::fill(out, out + count, int16_t{0});
    return;
  }
  const double step = 1.0 / std::max(1.0, s.rampSeconds * s.sampleRate);
  const double advance = s.frequency / s.sampleRate;
  for (std::size_t i = 0; i < count; ++i) {
    if (s.level < s.targetLevel) {
      s.level = std::min(s.targetLevel, s.level + step);
    } else if (s.level > s.targetLevel) {
      s.level = std::max(s.targetLevel, s.level - step);
    }
    double value = 0.0;
    if (s.level > 0.0 && advance > 0.0) {
      value = (SquareIntegral(s.phase + advance) - SquareIntegral(s.phase)) / advance;
      value = std::clamp(value, -1.0, 1.0);
      s.phase += advance;
      s.phase -= std::floor(s.phase);
    }
    out[i] = static_cast<int16_t>(std::lround(value * s.level * s.amplitude * 32767.0));
  }
}

}  // namespace kv
