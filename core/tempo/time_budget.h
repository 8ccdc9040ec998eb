// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The arithmetic of the time budget: a gauge that drains with the clock at a rate
// that grows with the tempo level and fills with the credit of accepted lines.
// Times are seconds since midnight.

#include <cstdint>

namespace kv {

inline constexpr double kSecondsPerDay = 24.0 * 3600.0;

// Seconds from `start` to `now`, both times of day; a day is added when the clock
// went past midnight in between.
double SecondsBetween(double start, double now);

// A value out of the 16-bit range (after hours without a tick, say behind the
// abort question) would wrap round; it is taken to the range's end instead.
int16_t Clamp16(double v);

// Half the gauge's height: where the gauge starts and every restart puts it.
int16_t GaugeHalf(int gaugeTop, int gaugeBottom);

// What the clock leaves of the gauge `elapsed` seconds after its start.
int16_t GaugeTimePart(int16_t gaugeHalf, double elapsed, int tempoLevel, double gaugeRate);

// The first whole second of the day from `now` (a whole second) at which the
// clock leaves a time part of the gauge other than `shown`, the one the last tick
// left: `now` itself when it already does (a restart before a tune leaves the
// value from before the tune), `limit` seconds after `now` when no second before
// does. Until then every tick finds the gauge as the last one left it.
double NextGaugeMove(int16_t shown, int16_t gaugeHalf, double gaugeStart, double now,
                     int tempoLevel, double gaugeRate, int limit);

// The credit after a tick: +1 adds the bonus of an accepted line, -1 takes the
// bonus times the penalty factor, 0 leaves it.
int16_t CreditAfterTick(int16_t credit, int direction, int bonus, int penaltyFactor);

// An empty gauge lowers the tempo level; a full one (as high as the gauge)
// raises it.
bool GaugeEmpty(int16_t gaugeValue);
bool GaugeFull(int16_t gaugeValue, int gaugeHeight);

inline constexpr uint8_t kTopTempoLevel = 6;

}  // namespace kv
