// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "lms/launch_summary.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace kv {
namespace {

constexpr std::string_view kHeader = "kvadrum2-summary 1";

// The whole text must be one number from 0 to the largest int. An empty text, a blank or plus sign
// in front, trailing characters and an overflow all give none.
std::optional<int> Count(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Reads one "name value" line into the summary; false for a line it cannot be.
bool ReadLine(std::string_view line, LaunchSummary& summary) {
  // The last blank parts name and value, because the name of a mistake line contains a blank
  // itself: "mistake x 3" splits into "mistake x" and "3".
  const std::size_t blank = line.rfind(' ');
  if (blank == std::string_view::npos) return false;
  const std::string_view name = line.substr(0, blank);
  const std::optional<int> value = Count(line.substr(blank + 1));
  if (!value) return false;
  if (name == "exercises") {
    summary.exercises = *value;
  } else if (name == "lines") {
    summary.lines = *value;
  } else if (name == "accepted") {
    summary.accepted = *value;
  } else if (name.substr(0, 8) == "mistake ") {
    // A mistake this version does not know is left out.
    const std::optional<Mistake> mistake = MistakeFromCode(name.substr(8));
    // A count of zero is readable but not stored, which keeps the map to mistakes really made.
    // When a mistake appears twice, the later line replaces the earlier count.
    if (mistake && *mistake != Mistake::None && *value > 0) summary.mistakes[*mistake] = *value;
  } else {
    // An unknown name, unlike an unknown mistake code, makes SummaryFromText give up the whole
    // text.
    return false;
  }
  return true;
}

// Only exactly 1 takes the singular; 0 takes the plural.
std::string Plural(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

void LaunchSummary::Add(const LaunchSummary& other) {
  // A count kept by the platform may be as large as an int holds; sums stop there.
  const auto add = [](int& sum, int more) {
    // The sum is formed in long long, since adding two large ints could overflow before the limit
    // is applied.
    sum = static_cast<int>(
        std::min<long long>(std::numeric_limits<int>::max(), static_cast<long long>(sum) + more));
  };
  add(exercises, other.exercises);
  add(lines, other.lines);
  add(accepted, other.accepted);
  // Indexing creates a missing mistake with count 0, so one that only the other summary has is
  // taken over with its full count.
  for (const auto& [mistake, count] : other.mistakes) add(mistakes[mistake], count);
}

std::vector<std::pair<Mistake, int>> MostFrequentMistakes(const LaunchSummary& summary,
                                                          std::size_t count) {
  // The map hands its entries over in the order of the enumeration, and the stable sort keeps that
  // order among equal counts.
  std::vector<std::pair<Mistake, int>> sorted(summary.mistakes.begin(), summary.mistakes.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (sorted.size() > count) sorted.resize(count);
  return sorted;
}

std::string SummaryText(const LaunchSummary& summary) {
  // Each further line brings its line break in front and none follows the last one.
  // SummaryFromText relies on exactly this shape, so the two must change together.
  std::string text(kHeader);
  text += "\nexercises " + std::to_string(summary.exercises);
  text += "\nlines " + std::to_string(summary.lines);
  text += "\naccepted " + std::to_string(summary.accepted);
  for (const auto& [mistake, count] : MostFrequentMistakes(summary, summary.mistakes.size())) {
    text += "\nmistake " + std::string(MistakeCode(mistake)) + " " + std::to_string(count);
  }
  return text;
}

std::optional<LaunchSummary> SummaryFromText(std::string_view text) {
  // Only the beginning is compared here; the loop then demands a line break, so a header continued
  // as "kvadrum2-summary 10" is refused too. The header alone gives a summary of zeros, as lines
  // left out keep their defaults.
  if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  text.remove_prefix(kHeader.size());
  LaunchSummary summary;
  while (!text.empty()) {
    if (text.front() != '\n') return std::nullopt;
    text.remove_prefix(1);
    // For the last line find gives npos, which min turns into the rest of the text. The line break
    // stays in front for the next round, and one at the very end is refused as an empty line.
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (!ReadLine(text.substr(0, end), summary)) return std::nullopt;
    text.remove_prefix(end);
  }
  return summary;
}

std::string SummaryLine(const LaunchSummary& summary) {
  std::string line =
      "Bisher in der Lernplattform: " + Plural(summary.exercises, "Übung", "Übungen") + ", " +
      Plural(summary.lines, "Zeile", "Zeilen") + ", davon " + std::to_string(summary.accepted) +
      " akzeptiert";
  const auto frequent = MostFrequentMistakes(summary, 3);
  // The introduction is written with the first mistake, so a summary without mistakes ends after
  // the accepted lines.
  for (std::size_t i = 0; i < frequent.size(); ++i) {
    line += i == 0 ? "; häufigste Fehler: " : ", ";
    line += std::string(MistakeName(frequent[i].first)) + " (" +
            std::to_string(frequent[i].second) + "×)";
  }
  return line + ".";
}

}  // namespace kv
