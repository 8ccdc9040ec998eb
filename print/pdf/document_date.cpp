// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "pdf/document_date.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "text/bilingual.h"

namespace kv {

// Turns the text of SOURCE_DATE_EPOCH into a UTC date string by parsing, checking and formatting
// it in turn; an absent value succeeds with an empty date.
bool PdfCreationDate(const char* sourceDateEpoch, std::string& date, std::string& error) {
  date.clear();
  if (sourceDateEpoch == nullptr || *sourceDateEpoch == '\0') return true;
  const char* end = sourceDateEpoch + std::strlen(sourceDateEpoch);
  int64_t seconds = 0;
  // Parsing ends at the first non-digit, so "12x" leaves `stop` short of `end`; a number too large
  // for int64_t sets `problem`.
  const auto [stop, problem] = std::from_chars(sourceDateEpoch, end, seconds);
  // Years past 9999 do not fit the date's four digits.
  constexpr int64_t kLastSecond = 253402300799;  // 9999-12-31T23:59:59Z
  // from_chars by itself would accept a leading minus.
  const bool digitsOnly = *sourceDateEpoch != '-' && *sourceDateEpoch != '+';
  std::tm utc{};
  const auto moment = static_cast<std::time_t>(seconds);
  if (problem != std::errc() || stop != end || !digitsOnly || seconds > kLastSecond ||
      gmtime_r(&moment, &utc) == nullptr) {
    error = std::string("SOURCE_DATE_EPOCH=") + sourceDateEpoch + ": " +
            Joined({"keine Sekundenzahl seit 1970", "not a number of seconds since 1970"});
    return false;
  }
  // Room for 20 characters and the terminator, which the limit on the year guarantees to be
  // enough.
  char text[sizeof "YYYY-MM-DDThh:mm:ssZ"];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  date = text;
  return true;
}

}  // namespace kv
