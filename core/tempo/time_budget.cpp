// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "tempo/time_budget.h"

#include <algorithm>
#include <cmath>

#include "numbers/nearest.h"

namespace kv {

// Computes the gauge from clock times rather than by counting ticks, so a late tick still gets the
// right value. A start of 86390 and a now of 10 give -86380, which becomes 20 seconds.
double SecondsBetween(double start, double now) {
  const double seconds = now - start;
  return seconds < 0 ? seconds + kSecondsPerDay : seconds;
}

int16_t Clamp16(double v) {
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// An odd height rounds to even: 25 pixels give 12.5, hence 12.
int16_t GaugeHalf(int gaugeTop, int gaugeBottom) {
  return static_cast<int16_t>(Nearest((gaugeBottom - gaugeTop) / 2.0));
}

int16_t GaugeTimePart(int16_t gaugeHalf, double elapsed, int tempoLevel, double gaugeRate) {
  return Clamp16(std::nearbyint(gaugeHalf - elapsed * tempoLevel * gaugeRate));
}

double NextGaugeMove(int16_t shown, int16_t gaugeHalf, double gaugeStart, double now,
                     int tempoLevel, double gaugeRate, int limit) {
  // At the lowest drain on the smallest screen a pixel takes under six seconds.
  for (int ahead = 0; ahead < limit; ++ahead) {
    const double then = std::fmod(now + ahead, kSecondsPerDay);
    if (GaugeTimePart(gaugeHalf, SecondsBetween(gaugeStart, then), tempoLevel, gaugeRate) != shown)
      return then;
  }
  return std::fmod(now + limit, kSecondsPerDay);
}

// The sum is formed as an int, so it is clamped before it can wrap in 16 bits.
int16_t CreditAfterTick(int16_t credit, int direction, int bonus, int penaltyFactor) {
  if (direction == +1) return Clamp16(credit + bonus);
  if (direction == -1) return Clamp16(credit - bonus * penaltyFactor);
  return credit;
}

bool GaugeEmpty(int16_t gaugeValue) {
  return gaugeValue <= 0;
}

bool GaugeFull(int16_t gaugeValue, int gaugeHeight) {
  return gaugeValue >= gaugeHeight;
}

}  // namespace kv
