// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "lms/cmi_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "numbers/nearest.h"
#include "record/pupil_name.h"
#include "text/utf8.h"

namespace kv {
namespace {

// Pads to at least two digits and writes larger numbers in full, so 7 gives "07" and 1234 stays
// "1234". The 24 characters hold any long long with its sign and the closing zero.
std::string TwoDigits(long long value) {
  std::array<char, 24> text{};
  std::snprintf(text.data(), text.size(), "%02lld", value);
  return text.data();
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

std::string CmiTimespan(double seconds) {
  // In hundredths of a second, with 360000 to the hour, 6000 to the minute and 100 to the second.
  constexpr long long kLongest = 9999LL * 360000 + 59 * 6000 + 59 * 100 + 99;
  // Rounding the whole span before it is split lets the carry reach the minutes: 59.999 s becomes
  // 6000 hundredths and so 00:01:00.00, never 60 seconds. Infinity and NaN count as zero.
  const double hundredths = std::isfinite(seconds) ? std::round(seconds * 100.0) : 0.0;
  // The inner clamp must come before the cast, because converting a double beyond the range of
  // long long is undefined. Its 1e12 lies above kLongest, so the outer clamp still sets the real
  // limit.
  const long long total =
      std::clamp(static_cast<long long>(std::clamp(hundredths, 0.0, 1e12)), 0LL, kLongest);
  // For 3725.5 s the total is 372550: 1 hour, 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds and 50
  // hundredths, "01:02:05.50".
  return TwoDigits(total / 360000) + ":" + TwoDigits(total / 6000 % 60) + ":" +
         TwoDigits(total / 100 % 60) + "." + TwoDigits(total % 100);
}

std::string CmiTime(int secondOfDay) {
  const int second = std::clamp(secondOfDay, 0, 86399);
  return TwoDigits(second / 3600) + ":" + TwoDigits(second / 60 % 60) + ":" +
         TwoDigits(second % 60);
}

std::string InteractionId(int exercise, int sheet, int line, int attempt) {
  return "Uebung" + std::to_string(exercise) + "-Blatt" + std::to_string(sheet) + "-Zeile" +
         std::to_string(line) + "-Versuch" + std::to_string(attempt);
}

std::string_view InteractionResult(LineVerdict verdict) {
  // A line right but not ordered is neither right nor wrong.
  if (verdict == LineVerdict::Accepted) return "correct";
  return verdict == LineVerdict::NotOrdered ? "neutral" : "wrong";
}

std::optional<int> MasteryScore(std::string_view value) {
  const std::string text(Trimmed(value));
  // Letting through digits and points alone keeps out what strtod would also read: signs,
  // exponents, hexadecimal numbers, "inf" and "nan".
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double score = std::strtod(text.c_str(), &end);
  // The end check refuses what the character test lets pass, such as "." or "8.5.1", where strtod
  // stops early.
  if (end != text.c_str() + text.size() || score < 0.0 || score > 100.0) return std::nullopt;
  return Nearest(score);
}

// Reaching the mastery score is enough: 80 against 80 is passed, 79 is failed.
std::string_view LessonStatus(int score, std::optional<int> mastery) {
  if (!mastery) return "completed";
  return score >= *mastery ? "passed" : "failed";
}

std::optional<std::string> PupilFromStudentName(std::string_view studentName) {
  const std::string_view whole = Trimmed(studentName);
  const std::size_t comma = whole.find(',');
  std::string name(whole);
  // Splits at the first comma, so "A, B, C" becomes "B, C A". With one side empty the joining
  // blank is left out and "A," becomes "A".
  if (comma != std::string_view::npos) {
    const std::string_view last = Trimmed(whole.substr(0, comma));
    const std::string_view first = Trimmed(whole.substr(comma + 1));
    name = std::string(first) + (first.empty() || last.empty() ? "" : " ") + std::string(last);
  }
  // Trimmed again because the cut can fall just behind a blank. The check for validity comes last,
  // so it judges the name as it is returned.
  name = std::string(Trimmed(FirstUtf8Characters(name, kMaxPupilNameCharacters)));
  if (!IsValidPupilName(name)) return std::nullopt;
  return name;
}

}  // namespace kv
