#include "platform/clock.h"

namespace kv {

int64_t MillisecondsOfDay(const TimeOfDay& t) {
  return ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 1000 + t.hundredths * 10LL;
}

TimeOfDay AddMilliseconds(const TimeOfDay& start, int64_t ms) {
  int64_t total = (MillisecondsOfDay(start) + ms) % kMsPerDay;
  if (total < 0) total += kMsPerDay;
  TimeOfDay t;
  t.hundredths = static_cast<int>(total / 10 % 100);
  t.seconds = static_cast<int>(total / 1000 % 60);
  t.minutes = static_cast<int>(total / 60000 % 60);
  t.hours = static_cast<int>(total / 3600000);
  return t;
}

}  // namespace kv
