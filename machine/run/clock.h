// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
#include <cstdint>

namespace kv {

struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

inline constexpr int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

// The time of day `ms` milliseconds after `start`, wrapping at midnight.
TimeOfDay AddMilliseconds(const TimeOfDay& start, int64_t ms);
int64_t MillisecondsOfDay(const TimeOfDay& t);
// The time of day now by the computer's clock, in its local time zone; the
// same as a millisecond of the day.
TimeOfDay LocalTimeOfDay();
int64_t LocalMillisecondsOfDay();
// From the millisecond of the day `nowMsOfDay` until the clock reads `until`, at
// most half a day; a time up to half a day before is past: 0.
int64_t MillisecondsUntil(int64_t nowMsOfDay, const TimeOfDay& until);

// A key test that finds no key moves a virtual clock by this much; a key test that
// may wait longer moves it by whole steps, as that many tests in a row would.
inline constexpr int kKeyTestStepMs = 10;
// The clock after such a wait from nowMs for wakeMs: the first step at or after
// wakeMs, and at least one step.
int64_t AfterKeyTestSteps(int64_t nowMs, int64_t wakeMs);

}  // namespace kv
