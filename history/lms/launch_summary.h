// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// What the learning platform keeps between two launches of the page for one
// pupil (its suspend data): the exercises, the judged and the accepted lines and
// how often each mistake was made, so far in the platform's attempt; and the
// line the farewell shows of it.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answer/diagnosis.h"

namespace kv {

// The platform keeps at most this many characters of it.
inline constexpr std::size_t kMaxSuspendData = 4096;

struct LaunchSummary {
  int exercises = 0;
  int lines = 0;
  int accepted = 0;
  std::map<Mistake, int> mistakes;  // only mistakes made, each with its count

  void Add(const LaunchSummary& other);
};

// A short text of lines "name value", the mistakes most frequent first; within
// kMaxSuspendData for any counts.
std::string SummaryText(const LaunchSummary& summary);
// None for a text that is not such a summary (empty, another page's, damaged).
std::optional<LaunchSummary> SummaryFromText(std::string_view text);

// The most frequent mistakes, at most `count`, the more frequent first (equal
// counts in the order of the enumeration).
std::vector<std::pair<Mistake, int>> MostFrequentMistakes(const LaunchSummary& summary,
                                                          std::size_t count);

// For the farewell page, German: "Bisher in der Lernplattform: 3 Übungen, ...".
std::string SummaryLine(const LaunchSummary& summary);

}  // namespace kv
