/*
 * Checks the printed worksheet: area names, superscripts, layout, numbering and refused arguments.
 * Exact text is compared with scripted draws, while layout and content rules are checked on sheets
 * from a seeded generator, which Worksheet renders to a string and Lines splits into rows.
 */
#include "exercise/worksheet.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "exercise/random.h"
#include "scripted_random.h"

namespace {

using kvtest::Below;
using kvtest::Real;
using kvtest::ScriptedRandom;

// A line break at the very end adds no empty last element, which the line counts below rely on.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Seeds a generator of its own on each call, so the result depends on the arguments alone.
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
  // Areas count from 1, the array from 0.
  for (int area = 1; area <= 7; ++area) EXPECT_EQ(kv::AreaName(area), names[area - 1]);
  EXPECT_THROW(kv::AreaName(0), std::out_of_range);
  EXPECT_THROW(kv::AreaName(8), std::out_of_range);
}

TEST(SuperscriptText, WritesEveryExponentCodeAsItsSuperscriptDigit) {
  EXPECT_EQ(kv::SuperscriptText(kv::MakeTermText("(-3a\xF2+b)\xF2")), "(-3a²+b)²");
  // A hex escape in C++ runs on over every hex digit that follows, so the letters after the codes
  // here lie outside a to f.
  EXPECT_EQ(kv::SuperscriptText(kv::MakeTermText("x\xF2y\xF3z\xF4p\xF5q\xF6r\xF7s\xF8t\xF9")),
            "x²y³z⁴p⁵q⁶r⁷s⁸t⁹");
  EXPECT_EQ(kv::SuperscriptText(kv::MakeTermText("49")), "49");
}

// The two lines of the example sheet, made with exactly their draws: area 5
// gives kind 5 for k 40 and kind 4 for k 80.
TEST(WriteWorksheet, WritesTheDocumentedFormat) {
  // Each Below gives the bound of a draw and then its result, and the order must match the order
  // in which the generator asks. In the second line, Below(25, 23) goes with x, the letter 23
  // places after a, and Below(9, 4) with the 5.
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
    const std::vector<std::string> lines = Lines(Worksheet(3, c.count, 11));
    // Title, blank, the tasks, blank, heading, blank, the solutions: 2 * count + 5 lines. With 9
    // tasks that is 23, with the tasks at 2 to 10, the heading at 12 and the solutions from 14.
    // The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * c.count + 5));
    EXPECT_EQ(lines[0], "KVADRUM 2 – Arbeitsblatt: Binome / sehr leicht");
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
      // Taking off the dot and the blank leaves the number's width: "1000. " has 6 characters, so
      // the width is 4 and number 1 gets three blanks in front.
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
    // Exponent codes start at 0xF2. In UTF-8, bytes from 0xF0 up could only begin a four-byte
    // character, and the superscripts and the title's dash need three bytes at most, so such a
    // byte must be a raw code.
    const auto byte = static_cast<unsigned char>(c);
    ASSERT_FALSE(byte >= 0xF0) << "raw exponent code in the worksheet";
  }
  for (const std::string& line : Lines(sheet)) {
    // A sum or an expanded binomial with a positive term would show a plus sign; the title and
    // headings contain none, so every line can be checked.
    ASSERT_EQ(line.find('+'), std::string::npos) << line;
  }
}

TEST(WriteWorksheet, RefusesAreasAndCountsOutOfRange) {
  // The script is empty because the arguments must be refused before the first draw. The empty
  // output at the end shows that nothing, not even the title, is written first. 1001 is just past
  // the largest count, 1000, which the numbering test accepts.
  ScriptedRandom random({});
  std::ostringstream out;
  EXPECT_THROW(kv::WriteWorksheet(out, 0, 20, random), std::out_of_range);
  EXPECT_THROW(kv::WriteWorksheet(out, 8, 20, random), std::out_of_range);
  EXPECT_THROW(kv::WriteWorksheet(out, 5, 0, random), std::out_of_range);
  EXPECT_THROW(kv::WriteWorksheet(out, 5, 1001, random), std::out_of_range);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
