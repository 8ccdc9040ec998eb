#include "exercise/worksheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "exercise/exercise_sheet.h"
#include "exercise/level_mix.h"

namespace kv {
namespace {

constexpr std::array<std::string_view, 7> kAreaNames = {
    "Monome / sehr leicht", "Monome / leicht", "Binome / sehr leicht", "Binome / leicht",
    "Binome / mittel",      "Binome / schwer", "Binome / Profis",
};

constexpr std::array<std::string_view, 10> kSuperscriptDigits = {
    "\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
    "\u2075", "\u2076", "\u2077", "\u2078", "\u2079",
};

constexpr int kMostExercises = 1000;

constexpr std::string_view kReplacementCharacter = "\uFFFD";

// Two characters at least, as in " 1.", so that a sheet of up to 99 lines lines up.
std::size_t NumberWidth(int count) {
  return std::max<std::size_t>(2, std::to_string(count).size());
}

void WriteNumber(std::ostream& out, int number, std::size_t width) {
  const std::string digits = std::to_string(number);
  out << std::string(width - digits.size(), ' ') << digits << ". ";
}

}  // namespace

std::string_view AreaName(int area) {
  if (area < 1 || area > static_cast<int>(kAreaNames.size())) {
    throw std::out_of_range("AreaName: the training area must be 1 to 7");
  }
  return kAreaNames[static_cast<std::size_t>(area - 1)];
}

std::string SuperscriptText(const TermText& term) {
  std::string text;
  for (const char ch : term.chars) {
    const auto byte = static_cast<uint8_t>(ch);
    if (IsExponentCode(byte)) {
      text += kSuperscriptDigits[static_cast<std::size_t>(ExponentOf(byte))];
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += ch;
    } else {
      text += kReplacementCharacter;
    }
  }
  return text;
}

void WriteWorksheet(std::ostream& out, int area, int count, RandomSource& random) {
  const std::string_view name = AreaName(area);
  if (count < 1 || count > kMostExercises) {
    throw std::out_of_range("WriteWorksheet: the count must be 1 to 1000");
  }
  const char level = static_cast<char>('0' + area);
  std::vector<SheetLine> lines(static_cast<std::size_t>(count));
  for (SheetLine& line : lines) {
    const int kind = ChooseExerciseKind(level, random);
    MakeExerciseLine(kind, random, line);
  }

  const std::size_t width = NumberWidth(count);
  out << "KVADRUM 2 \u2013 Arbeitsblatt: " << name << "\n\n";
  for (int i = 1; i <= count; ++i) {
    WriteNumber(out, i, width);
    out << SuperscriptText(lines[static_cast<std::size_t>(i - 1)].task) << '\n';
  }
  out << "\nL\u00F6sungen\n\n";
  for (int i = 1; i <= count; ++i) {
    const SheetLine& line = lines[static_cast<std::size_t>(i - 1)];
    WriteNumber(out, i, width);
    out << SuperscriptText(line.task) << " = " << SuperscriptText(line.expected) << '\n';
  }
}

}  // namespace kv
