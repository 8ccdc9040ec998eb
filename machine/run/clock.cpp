// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "run/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace kv {

int64_t MillisecondsOfDay(const TimeOfDay& t) {
  return ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 1000 + t.hundredths * 10LL;
}

TimeOfDay AddMilliseconds(const TimeOfDay& start, int64_t ms) {
  int64_t total = (MillisecondsOfDay(start) + ms) % kMsPerDay;
  // The remainder keeps the sign of the dividend, so going back before midnight leaves a negative
  // total; one day added is enough to bring it into range.
  if (total < 0) total += kMsPerDay;
  TimeOfDay t;
  // Single milliseconds are cut off, not rounded: 1239 ms gives 1 second and 23 hundredths.
  t.hundredths = static_cast<int>(total / 10 % 100);
  t.seconds = static_cast<int>(total / 1000 % 60);
  t.minutes = static_cast<int>(total / 60000 % 60);
  t.hours = static_cast<int>(total / 3600000);
  return t;
}

int64_t LocalMillisecondsOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
}

TimeOfDay LocalTimeOfDay() {
  return AddMilliseconds(TimeOfDay{}, LocalMillisecondsOfDay());
}

int64_t MillisecondsUntil(int64_t nowMsOfDay, const TimeOfDay& until) {
  int64_t ms = (MillisecondsOfDay(until) - nowMsOfDay) % kMsPerDay;
  // Across midnight: from 23:59 until 00:01 the difference is -86280000, and a day added makes it
  // 120000 ms.
  if (ms < 0) ms += kMsPerDay;
  return ms > kMsPerDay / 2 ? 0 : ms;
}

int64_t AfterKeyTestSteps(int64_t nowMs, int64_t wakeMs) {
  // Rounds up to whole steps: from 100 to 125 is (25 + 9) / 10 = 3 steps, so 130. A wake time
  // already past still costs one step.
  const int64_t steps =
      std::max<int64_t>(1, (wakeMs - nowMs + kKeyTestStepMs - 1) / kKeyTestStepMs);
  return nowMs + steps * kKeyTestStepMs;
}

}  // namespace kv
