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
// The time of day now by the computer's clock, in its local time zone.
TimeOfDay LocalTimeOfDay();

}  // namespace kv
