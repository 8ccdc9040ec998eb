// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/worksheet.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "exercise/level_mix.h"
#include "exercise/random.h"
#include "support/core/scripted_random.h"

namespace {

using kvtest::Below;
using kvtest::Real;
using kvtest::ScriptedRandom;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Worksheet(int area, int count, uint64_t seed) {
  kv::RandomGenerator random;
  random.Seed(seed);
  std::ostringstream out;
  kv::WriteWorksheet(out, area, count, random);
  return out.str();
}

TEST(AreaName, NamesEveryTrainingArea) {
  const char* names[] = {"Monome / sehr leicht", "Monome / leicht", "Binome / sehr leicht",
                         "Binome / leicht",      "Binome / mittel", "Binome / schwer",
                         "Binome / Profis"};
  for (int area = 1; area <= 7; ++area) EXPECT_EQ(kv::AreaName(area), names[area - 1]);
  EXPECT_THROW(kv::AreaName(0), std::out_of_range);
  EXPECT_THROW(kv::AreaName(8), std::out_of_range);
}

TEST(SuperscriptText, WritesEveryExponentCodeAsItsSuperscriptDigit) {
  EXPECT_EQ(kv::SuperscriptText(kv::MakeTermText("(-3a\xF2+b)\xF2")), "(-3a²+b)²");
  EXPECT_EQ(kv::SuperscriptText(kv::MakeTermText("x\xF2y\xF3z\xF4p\xF5q\xF6r\xF7s\xF8t\xF9")),
            "x²y³z⁴p⁵q⁶r⁷s⁸t⁹");
  EXPECT_EQ(kv::SuperscriptText(kv::MakeTermText("49")), "49");
}

// The two lines of the example sheet, made with exactly their draws: area 5
// gives kind 5 for k 40 and kind 4 for k 80.
TEST(WriteWorksheet, WritesTheDocumentedFormat) {
  ScriptedRandom random({
      Below(100, 40), Real(0.3), Below(9, 2), Below(24, 0), Below(4, 1), Real(0.7), Below(9, 0),
      Below(24, 0), Below(4, 0),                                         // (-3a²+b)²
      Below(100, 80), Real(0.2), Below(25, 23), Real(0.1), Below(9, 4),  // (x-5)²
  });
  std::ostringstream out;
  kv::WriteWorksheet(out, 5, 2, random);
  EXPECT_EQ(out.str(),
            "KVADRUM 2 – Arbeitsblatt: Binome / mittel\n"
            "\n"
            " 1. (-3a²+b)²\n"
            " 2. (x-5)²\n"
            "\n"
            "Lösungen\n"
            "\n"
            " 1. (-3a²+b)² = 9a⁴-6a²b+b²\n"
            " 2. (x-5)² = x²-10x+25\n");
}

// Numbers are right-aligned in the width of the largest one, two at least.
TEST(WriteWorksheet, NumbersLineUpForEveryCount) {
  struct Case {
    int count;
    std::string first;
    std::string last;
  };
  const Case cases[] = {
      {1, " 1. ", " 1. "},  {9, " 1. ", " 9. "},     {10, " 1. ", "10. "},
      {99, " 1. ", "99. "}, {100, "  1. ", "100. "}, {1000, "   1. ", "1000. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count));
    const std::vector<std::string> lines = Lines(Worksheet(4, c.count, 11));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * c.count + 5));
    EXPECT_EQ(lines[0], "KVADRUM 2 – Arbeitsblatt: Binome / leicht");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[c.count + 2], "");
    EXPECT_EQ(lines[c.count + 3], "Lösungen");
    EXPECT_EQ(lines[c.count + 4], "");
    for (int i = 0; i < c.count; ++i) {
      const std::string& task = lines[static_cast<std::size_t>(2 + i)];
      const std::string& solution = lines[static_cast<std::size_t>(c.count + 5 + i)];
      // Every solution line repeats its task line and adds " = " and the result.
      ASSERT_EQ(solution.substr(0, task.size() + 3), task + " = ") << i + 1;
      const std::string number = std::to_string(i + 1);
      const std::size_t width = c.last.size() - 2;
      ASSERT_EQ(task.substr(0, width + 2), std::string(width - number.size(), ' ') + number + ". ");
    }
    EXPECT_EQ(lines[2].substr(0, c.first.size()), c.first);
    EXPECT_EQ(lines[static_cast<std::size_t>(c.count + 1)].substr(0, c.last.size()), c.last);
    EXPECT_EQ(lines.back().substr(0, c.last.size()), c.last);
  }
}

TEST(WriteWorksheet, SameSeedSameSheetOtherSeedOtherSheet) {
  EXPECT_EQ(Worksheet(7, 50, 1234), Worksheet(7, 50, 1234));
  EXPECT_NE(Worksheet(7, 50, 1234), Worksheet(7, 50, 1235));
}

// A worksheet makes its lines with the same draws as the sheets on screen: the
// tasks of area 1 are monomials only, and no raw exponent code reaches the text.
TEST(WriteWorksheet, WritesPlainUtf8OfTheArea) {
  const std::string sheet = Worksheet(1, 200, 5);
  for (const char c : sheet) {
    const auto byte = static_cast<unsigned char>(c);
    ASSERT_FALSE(byte >= 0xF0) << "raw exponent code in the worksheet";
  }
  for (const std::string& line : Lines(sheet)) {
    ASSERT_EQ(line.find('+'), std::string::npos) << line;
  }
}

TEST(WriteWorksheet, RefusesAreasAndCountsOutOfRange) {
  ScriptedRandom random({});
  std::ostringstream out;
  EXPECT_THROW(kv::WriteWorksheet(out, 0, 20, random), std::out_of_range);
  EXPECT_THROW(kv::WriteWorksheet(out, 8, 20, random), std::out_of_range);
  EXPECT_THROW(kv::WriteWorksheet(out, 5, 0, random), std::out_of_range);
  EXPECT_THROW(kv::WriteWorksheet(out, 5, 1001, random), std::out_of_range);
  EXPECT_EQ(out.str(), "");
}

// The lines the generators give for a seed, one after the other, as the trainer
// draws them.
std::vector<kv::SheetLine> DrawnLines(int area, int count, uint64_t seed) {
  kv::RandomGenerator random;
  random.Seed(seed);
  std::vector<kv::SheetLine> lines(static_cast<std::size_t>(count));
  for (kv::SheetLine& line : lines) {
    kv::MakeExerciseLine(kv::ChooseExerciseKind(static_cast<char>('0' + area), random), random,
                         line);
  }
  return lines;
}

kv::Worksheet Sheet(int area, int count, uint64_t seed) {
  kv::RandomGenerator random;
  random.Seed(seed);
  return kv::MakeWorksheet(area, count, random);
}

// How many different tasks each area has in all (area 3: 506); the others have
// more than a sheet can hold.
constexpr int kAreaThreeExercises = 506;

TEST(MakeWorksheet, NoAreaPutsAnExerciseTwiceOnASheet) {
  for (int area = 1; area <= 7; ++area) {
    const int count = area == 3 ? kAreaThreeExercises : kv::kMostWorksheetExercises;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE("area " + std::to_string(area) + " seed " + std::to_string(seed));
      const kv::Worksheet sheet = Sheet(area, count, seed);
      ASSERT_EQ(sheet.exercises.size(), static_cast<std::size_t>(count));
      EXPECT_EQ(kv::ShortageNote(sheet), "");
      std::unordered_set<std::string> tasks;
      for (const kv::SheetLine& line : sheet.exercises) {
        ASSERT_TRUE(tasks.insert(line.task.chars).second) << kv::DebugText(line.task);
      }
    }
  }
}

// An exercise already on the sheet is drawn again: the sheet is the trainer's own
// stream of lines with every repeat left out. Area 3, seed 1 gave (x+y)² three
// times in 20 lines.
TEST(MakeWorksheet, DrawsAgainInTheTrainersOwnStream) {
  const std::vector<kv::SheetLine> drawn = DrawnLines(3, 200, 1);
  std::vector<kv::SheetLine> firstOccurrences;
  std::unordered_set<std::string> seen;
  for (const kv::SheetLine& line : drawn) {
    if (seen.insert(line.task.chars).second) firstOccurrences.push_back(line);
  }
  ASSERT_GE(firstOccurrences.size(), 20u);
  firstOccurrences.resize(20);
  const int xPlusY = static_cast<int>(
      std::count_if(drawn.begin(), drawn.begin() + 20,
                    [](const kv::SheetLine& line) { return line.task.chars == "(x+y)\xF2"; }));
  EXPECT_EQ(xPlusY, 3) << "the trainer's own lines keep their repeats";

  const kv::Worksheet sheet = Sheet(3, 20, 1);
  ASSERT_EQ(sheet.exercises.size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(sheet.exercises[i].task, firstOccurrences[i].task) << i;
    EXPECT_EQ(sheet.exercises[i].expected, firstOccurrences[i].expected) << i;
  }
}

TEST(MakeWorksheet, AnAreaWithTooFewExercisesSaysSoInOneLine) {
  const kv::Worksheet sheet = Sheet(3, 1000, 9);
  EXPECT_EQ(sheet.exercises.size(), static_cast<std::size_t>(kAreaThreeExercises));
  EXPECT_EQ(kv::ShortageNote(sheet),
            "In diesem Trainingsgebiet gibt es nur 506 verschiedene Aufgaben (verlangt: 1000).");

  std::ostringstream out;
  kv::WriteWorksheet(out, sheet);
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * kAreaThreeExercises + 7));
  EXPECT_EQ(lines[2].substr(0, 5), "  1. ");
  EXPECT_EQ(lines[507].substr(0, 5), "506. ");
  EXPECT_EQ(lines[508], "");
  EXPECT_EQ(lines[509], kv::ShortageNote(sheet));
  EXPECT_EQ(lines[510], "");
  EXPECT_EQ(lines[511], "Lösungen");
  EXPECT_EQ(lines.back().substr(0, 5), "506. ");
}

// A source that gives the same draws over and over offers one exercise only: the
// sheet ends after it instead of drawing for ever.
TEST(MakeWorksheet, EndsWhenEveryDrawRepeats) {
  class SameDraws final : public kv::RandomSource {
   public:
    int DrawBelow(int) override {
      ++draws;
      return 0;
    }
    double DrawReal() override { return 0.5; }
    int draws = 0;
  };
  for (int area = 1; area <= 7; ++area) {
    SCOPED_TRACE(area);
    SameDraws random;
    const kv::Worksheet sheet = kv::MakeWorksheet(area, 20, random);
    EXPECT_EQ(sheet.exercises.size(), 1u);
    EXPECT_EQ(kv::ShortageNote(sheet),
              "In diesem Trainingsgebiet gibt es nur eine Aufgabe (verlangt: 20).");
  }
}

}  // namespace
