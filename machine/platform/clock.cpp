/*
 * Converts between a time of day and milliseconds since midnight, and reads the local clock.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace kv {

int64_t MillisecondsOfDay(const TimeOfDay& t) {
  return ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 1000 + t.hundredths * 10LL;
}

TimeOfDay AddMilliseconds(const TimeOfDay& start, int64_t ms) {
  // 23:59:59.50 plus 1000 ms is 86400500, which leaves 500: 00:00:00.50.
  int64_t total = (MillisecondsOfDay(start) + ms) % kMsPerDay;
  // The remainder keeps the sign of a negative sum: 10 ms before midnight gives -10, then
  // 23:59:59.99.
  if (total < 0) total += kMsPerDay;
  TimeOfDay t;
  // Milliseconds below a full hundredth are dropped.
  t.hundredths = static_cast<int>(total / 10 % 100);
  t.seconds = static_cast<int>(total / 1000 % 60);
  t.minutes = static_cast<int>(total / 60000 % 60);
  t.hours = static_cast<int>(total / 3600000);
  return t;
}

TimeOfDay LocalTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10)};
}

}  // namespace kv
