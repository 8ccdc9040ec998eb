// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "browser/exercise_text.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <vector>

namespace kv {
namespace {

// Compared as a whole line on reading, so a text with another number after the name is refused.
constexpr std::string_view kFormatLine = "kvadrum2-exercise 1";

// Escapes just the characters that structure the text. No raw tab or line end is left in a value,
// so the reader can split first and unescape afterwards.
std::string EscapedValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The reverse of EscapedValue. None for a backslash at the end or before an unknown letter, since
// EscapedValue writes neither.
std::optional<std::string> UnescapedValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (++i == value.size()) return std::nullopt;
    switch (value[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// Returns at least one part, even for an empty text, and keeps empty parts: "a,,b" split at commas
// gives "a", "" and "b". The parts are views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

// The whole text must be one number in range: "-3" is read, while "", "12x" and "+1" fail. After a
// failure such as "12x", out may already be changed.
bool ReadInt(std::string_view text, int& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Views into the text being read; the values are still escaped.
struct Line {
  std::string_view name;
  std::vector<std::string_view> values;
};

// Puts a tab before each value, so an empty one still counts as a value when the line is split.
// The name is written unescaped and must hold no tab or line end.
void Field(std::string& out, std::string_view name, std::initializer_list<std::string> values) {
  out += name;
  for (const std::string& value : values) {
    out += '\t';
    out += EscapedValue(value);
  }
  out += '\n';
}

std::string Number(int value) {
  return std::to_string(value);
}

bool ReadFlag(const Line& line, bool& out) {
  int value = 0;
  if (line.values.size() != 1 || !ReadInt(line.values[0], value) || (value != 0 && value != 1))
    return false;
  out = value == 1;
  return true;
}

// A failure halfway leaves the tally partly filled; ExerciseFromText then drops the whole
// exercise.
bool ReadTally(const Line& line, ExerciseTally& tally) {
  return line.values.size() == 5 && ReadInt(line.values[0], tally.seconds) &&
         ReadInt(line.values[1], tally.tempoLevel) &&
         ReadInt(line.values[2], tally.linesAttempted) &&
         ReadInt(line.values[3], tally.linesAccepted) &&
         ReadInt(line.values[4], tally.sharePercent);
}

bool ReadText(std::string_view value, std::string& out) {
  std::optional<std::string> text = UnescapedValue(value);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

// Expects the eight values in the order ExerciseText writes them. An attempt without a mistake
// still has eight, the last one empty.
std::optional<StoredAttempt> ReadAttempt(const Line& line) {
  if (line.values.size() != 8) return std::nullopt;
  StoredAttempt a;
  int milliseconds = 0;
  const std::optional<LineVerdict> verdict = Verdicts().FromCode(line.values[4]);
  if (!ReadInt(line.values[0], a.sheet) || !ReadInt(line.values[1], a.line) ||
      !ReadText(line.values[2], a.task) || !ReadText(line.values[3], a.answer) || !verdict ||
      !ReadInt(line.values[5], milliseconds) || !ReadInt(line.values[6], a.tempoLevel)) {
    return std::nullopt;
  }
  a.verdict = *verdict;
  // Back from whole milliseconds: 1500 becomes 1.5 seconds.
  a.seconds = milliseconds / 1000.0;
  // One code holds both mistakes, as MistakesCode wrote them.
  std::tie(a.mistake, a.secondMistake) = MistakesFromCode(line.values[7]);
  return a;
}

// False when a known field has the wrong number of values or an unreadable one. A repeated field
// replaces the earlier value, except "line", which adds an attempt each time.
bool ReadLine(const Line& line, StoredExercise& e) {
  const auto one = [&](std::string& out) {
    return line.values.size() == 1 && ReadText(line.values[0], out);
  };
  if (line.name == "pupil") return one(e.pupil);
  if (line.name == "started") return one(e.started);
  if (line.name == "area") return line.values.size() == 1 && ReadInt(line.values[0], e.area);
  if (line.name == "order") return ReadFlag(line, e.middleTermSecond);
  if (line.name == "sound") return ReadFlag(line, e.soundOn);
  if (line.name == "tally") return ReadTally(line, e.tally);
  if (line.name == "ended") {
    e.ending = line.values.size() == 1 ? Endings().FromCode(line.values[0]) : std::nullopt;
    return e.ending.has_value();
  }
  if (line.name == "line") {
    std::optional<StoredAttempt> attempt = ReadAttempt(line);
    if (attempt) e.attempts.push_back(std::move(*attempt));
    return attempt.has_value();
  }
  return true;  // a field of a later version of this format
}

}  // namespace

std::string ExerciseText(const StoredExercise& e) {
  std::string out(kFormatLine);
  out += '\n';
  Field(out, "pupil", {e.pupil});
  Field(out, "started", {e.started});
  Field(out, "area", {Number(e.area)});
  Field(out, "order", {Number(e.middleTermSecond ? 1 : 0)});
  Field(out, "sound", {Number(e.soundOn ? 1 : 0)});
  const ExerciseTally& t = e.tally;
  Field(out, "tally",
        {Number(t.seconds), Number(t.tempoLevel), Number(t.linesAttempted), Number(t.linesAccepted),
         Number(t.sharePercent)});
  // Left out while the exercise runs; on reading, the missing field leaves the ending empty, which
  // marks it as unfinished.
  if (e.ending) Field(out, "ended", {std::string(Endings().Code(*e.ending))});
  for (const StoredAttempt& a : e.attempts) {
    const std::string mistake = MistakesCode(a.mistake, a.secondMistake);
    // Rounding drops anything below a millisecond: 2.3456 seconds are stored as 2346 and read back
    // as 2.346.
    Field(
        out, "line",
        {Number(a.sheet), Number(a.line), a.task, a.answer, std::string(Verdicts().Code(a.verdict)),
         Number(static_cast<int>(std::lround(a.seconds * 1000.0))), Number(a.tempoLevel), mistake});
  }
  return out;
}

// All or nothing: one bad line refuses the whole text, so no half-read exercise gets out.
std::optional<StoredExercise> ExerciseFromText(std::string_view text) {
  std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.empty() || lines.front() != kFormatLine) return std::nullopt;
  StoredExercise e;
  // A flag of its own, because an empty pupil name is accepted as long as the field is there. The
  // start, in contrast, must not be empty.
  bool hasPupil = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // The line end after the last field leaves an empty part behind.
    if (lines[i].empty()) continue;
    std::vector<std::string_view> fields = Split(lines[i], '\t');
    // Taking the first field needs no check, as Split never returns an empty list.
    Line line{fields.front(), {fields.begin() + 1, fields.end()}};
    if (!ReadLine(line, e)) return std::nullopt;
    hasPupil = hasPupil || line.name == "pupil";
  }
  if (!hasPupil || e.started.empty()) return std::nullopt;
  return e;
}

}  // namespace kv
