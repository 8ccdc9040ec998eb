// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/local_time.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace kv {

// Turns a time_t into text in the machine's time zone: localtime_r fills a tm and strftime formats
// it, in ISO form with the zone offset added by hand, or in German form.
std::string LocalIsoTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &local);
  // tm_gmtoff is in seconds: 19800 gives 330 minutes and "+05:30". The sign is written apart from
  // the hours, which could not carry it at -00:30.
  const long offset = local.tm_gmtoff / 60;
  const long hours = std::labs(offset) / 60;
  const long minutes = std::labs(offset) % 60;
  std::array<char, 48> zone{};
  std::snprintf(zone.data(), zone.size(), "%c%02ld:%02ld", offset < 0 ? '-' : '+', hours, minutes);
  return std::string(text.data()) + zone.data();
}

std::string GermanLocalTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  std::array<char, 40> text{};
  std::strftime(text.data(), text.size(), "%d.%m.%Y, %H:%M Uhr", &local);
  return text.data();
}

}  // namespace kv
