// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/worksheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

#include "exercise/level_mix.h"

namespace kv {
namespace {

// Draws a sheet of distinct exercises and writes it as UTF-8 text. MakeWorksheet checks its
// arguments, then fills the sheet through DrawNewLine, which uses a set of task texts to turn away
// repeats. WriteWorksheet goes over the finished sheet twice, first for the tasks and then for the
// solutions, converting each term with SuperscriptText. The shortage note is worked out from the
// requested and the drawn counts, so it needs no flag of its own.
constexpr std::array<std::string_view, 7> kAreaNames = {
    "Monome / sehr leicht", "Monome / leicht", "Binome / sehr leicht", "Binome / leicht",
    "Binome / mittel",      "Binome / schwer", "Binome / Profis",
};

// Indexed by the exponent itself. A table is needed because the superscripts 1, 2 and 3 lie in a
// different Unicode block from the other digits.
constexpr std::array<std::string_view, 10> kSuperscriptDigits = {
    "\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
    "\u2075", "\u2076", "\u2077", "\u2078", "\u2079",
};

constexpr std::string_view kReplacementCharacter = "\uFFFD";

// Two characters at least, as in " 1.", so that a sheet of up to 99 lines lines up.
std::size_t NumberWidth(std::size_t count) {
  return std::max<std::size_t>(2, std::to_string(count).size());
}

// Needs width to be at least the number of digits, as the unsigned subtraction would wrap
// otherwise; number 7 in width 3 gets two spaces in front.
void WriteNumber(std::ostream& out, std::size_t number, std::size_t width) {
  const std::string digits = std::to_string(number);
  out << std::string(width - digits.size(), ' ') << digits << ". ";
}

// A line of the area not yet on the sheet, or false when every allowed draw gave
// one that is.
bool DrawNewLine(char level, RandomSource& random, std::unordered_set<std::string>& onSheet,
                 SheetLine& line) {
  for (int draw = 0; draw < kDrawsPerWorksheetExercise; ++draw) {
    MakeExerciseLine(ChooseExerciseKind(level, random), random, line);
    // The insert both tests and records the task, and its second value is false for a repeat. Only
    // the task text counts, not the expected result.
    if (onSheet.insert(line.task.chars).second) return true;
  }
  return false;
}

}  // namespace

std::string_view AreaName(int area) {
  if (area < 1 || area > static_cast<int>(kAreaNames.size())) {
    throw std::out_of_range("AreaName: the training area must be 1 to 7");
  }
  return kAreaNames[static_cast<std::size_t>(area - 1)];
}

Worksheet MakeWorksheet(int area, int count, RandomSource& random) {
  // Called only for its range check, which throws before the area is turned into a level character
  // below.
  AreaName(area);
  if (count < 1 || count > kMostWorksheetExercises) {
    throw std::out_of_range("MakeWorksheet: the count must be 1 to 1000");
  }
  Worksheet sheet;
  sheet.area = area;
  sheet.requested = count;
  sheet.exercises.reserve(static_cast<std::size_t>(count));
  // The generators take the area as a digit character, so area 3 becomes '3'; this works because
  // areas have one digit.
  const char level = static_cast<char>('0' + area);
  std::unordered_set<std::string> onSheet;
  for (int i = 0; i < count; ++i) {
    SheetLine line;
    // The first failure ends the sheet, keeping the lines drawn so far; the caller sees the
    // shortage by comparing requested with the size of exercises.
    if (!DrawNewLine(level, random, onSheet, line)) break;
    sheet.exercises.push_back(std::move(line));
  }
  return sheet;
}

std::string ShortageNote(const Worksheet& sheet) {
  const std::size_t made = sheet.exercises.size();
  if (made >= static_cast<std::size_t>(sheet.requested)) return {};
  const std::string what =
      made == 1 ? "eine Aufgabe" : std::to_string(made) + " verschiedene Aufgaben";
  return "In diesem Trainingsgebiet gibt es nur " + what +
         " (verlangt: " + std::to_string(sheet.requested) + ").";
}

std::string SuperscriptText(const TermText& term) {
  std::string text;
  for (const char ch : term.chars) {
    const auto byte = static_cast<uint8_t>(ch);
    // Tested first, since a code such as F2 is outside printable ASCII and would otherwise end up
    // as the replacement character.
    if (IsExponentCode(byte)) {
      text += kSuperscriptDigits[static_cast<std::size_t>(ExponentOf(byte))];
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += ch;
    } else {
      // A lone byte from 80 upwards would make the output invalid UTF-8, and a control character
      // would disturb the layout.
      text += kReplacementCharacter;
    }
  }
  return text;
}

void WriteWorksheet(std::ostream& out, const Worksheet& sheet) {
  const std::size_t count = sheet.exercises.size();
  // Taken from the exercises present, not those requested, and shared by both lists so that their
  // numbers line up.
  const std::size_t width = NumberWidth(count);
  out << "KVADRUM 2 \u2013 Arbeitsblatt: " << AreaName(sheet.area) << "\n\n";
  for (std::size_t i = 0; i < count; ++i) {
    WriteNumber(out, i + 1, width);
    out << SuperscriptText(sheet.exercises[i].task) << '\n';
  }
  const std::string shortage = ShortageNote(sheet);
  if (!shortage.empty()) out << '\n' << shortage << '\n';
  out << "\nL\u00F6sungen\n\n";
  for (std::size_t i = 0; i < count; ++i) {
    const SheetLine& line = sheet.exercises[i];
    WriteNumber(out, i + 1, width);
    out << SuperscriptText(line.task) << " = " << SuperscriptText(line.expected) << '\n';
  }
}

void WriteWorksheet(std::ostream& out, int area, int count, RandomSource& random) {
  // The sheet is complete before any output starts, so an argument out of range throws with
  // nothing written.
  WriteWorksheet(out, MakeWorksheet(area, count, random));
}

}  // namespace kv
