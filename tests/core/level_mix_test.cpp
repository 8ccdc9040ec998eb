// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/level_mix.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "exercise/random.h"
#include "support/core/generator_examples.h"
#include "support/core/polynomial_expander.h"
#include "support/core/scripted_random.h"

namespace {

using kvtest::Below;
using kvtest::Concat;
using kvtest::Draws;
using kvtest::Script;
using kvtest::ScriptedRandom;
using kvtest::Term;

// The script is empty because these areas have no mix: the kind is the digit itself, so '2' gives
// 2 without a random number.
TEST(ChooseExerciseKind, AreasOneToThreeDrawNothing) {
  for (char level : {'1', '2', '3'}) {
    ScriptedRandom random({});
    EXPECT_EQ(kv::ChooseExerciseKind(level, random), level - '0');
  }
}

TEST(ChooseExerciseKind, BothEndsOfEveryRangeOfTheMix) {
  struct Case {
    char level;
    int k;
    int kind;
  };
  // Both ends of each range are listed, so a limit moved by one breaks a row. The order of kinds
  // matters too: in area 5, k from 33 to 66 gives kind 5, and kind 4 comes after it.
  const Case cases[] = {
      {'4', 0, 3},  {'4', 49, 3}, {'4', 50, 4}, {'4', 99, 4},                              //
      {'5', 0, 3},  {'5', 32, 3}, {'5', 33, 5}, {'5', 66, 5}, {'5', 67, 4}, {'5', 99, 4},  //
      {'6', 0, 3},  {'6', 10, 3}, {'6', 11, 4}, {'6', 30, 4}, {'6', 31, 5}, {'6', 50, 5},
      {'6', 51, 6}, {'6', 99, 6},  //
      {'7', 0, 3},  {'7', 5, 3},  {'7', 6, 4},  {'7', 10, 4}, {'7', 11, 5}, {'7', 40, 5},
      {'7', 41, 6}, {'7', 50, 6}, {'7', 51, 7}, {'7', 99, 7},
  };
  for (const Case& c : cases) {
    // A fresh script per row holds a single draw, k out of 100, so one row cannot use up or shift
    // the draw of another.
    ScriptedRandom random({Below(100, c.k)});
    EXPECT_EQ(kv::ChooseExerciseKind(c.level, random), c.kind)
        << "area " << c.level << ", k " << c.k;
  }
}

TEST(ChooseExerciseKind, RefusesOtherLevels) {
  ScriptedRandom random({});
  for (char level : {'0', '8', '\0', 'a'}) {
    // The cast prints the character code, as '\0' would not be readable in the message.
    EXPECT_THROW(kv::ChooseExerciseKind(level, random), std::invalid_argument) << int(level);
  }
}

// One row of the choice table. The draws run in the order the code asks for them; task and
// expected are only views, so the text behind them must outlive the table.
struct KindCase {
  const char* what;
  int kind;
  Script draws;
  std::string_view task;
  std::string_view expected;
};

// Looks up a stored example by its task and puts the choice draws in front of the example's own,
// because the generator is chosen before it draws. An empty choice means that the kind has just
// one generator.
KindCase Pattern(const char* what, int kind, Script choice, std::string_view task) {
  const kvtest::PatternExample& e = kvtest::PatternExampleFor(task);
  return {what, kind, Concat({choice, e.draws}), e.task, e.expected};
}

// As Pattern, but for the examples kept as shapes; the same order of draws applies.
KindCase Shape(const char* what, int kind, Script choice, std::string_view task) {
  const kvtest::ShapeExample& e = kvtest::ShapeExampleFor(task);
  return {what, kind, Concat({choice, e.draws}), e.task, e.expected};
}

// Every row of the choice of generator by kind, with the real draws only as far
// as they decide and the comparisons' boundaries (above and below strict, "at
// least" not), followed by the chosen generator's draws.
TEST(MakeExerciseLine, EveryChoiceOfGeneratorByKind) {
  // A row lists real draws only until one decides. In "0.8 0.9001", r1 is not above 0.8, so r2 is
  // drawn and is above 0.9; the shape's draws follow at once. For kind 7, r5 at 0.9 already
  // decides, while 0.8999 goes on to r6 and r7.
  const KindCase cases[] = {
      {"kind 1", 1, Draws("1<40 6<9"), "7²", "49"},
      {"kind 2", 2, Draws("3<4 0<40 4<9 0.2"), "(-5)²", "25"},
      Pattern("kind 3", 3, {}, "(d-i)²"),
      Pattern("kind 4, r1 below 0.5", 4, Draws("0.4999"), "(t-9)²"),
      Pattern("kind 4, r1 0.5", 4, Draws("0.5"), "(4+y)²"),
      Pattern("kind 5", 5, {}, "(-2m+7p)²"),
      Shape("kind 6, r1 above 0.8", 6, Draws("0.8001"), "(y-y³)²"),
      Shape("kind 6, r2 above 0.9", 6, Draws("0.8 0.9001"), "(r-8r⁴)²"),
      Pattern("kind 6, r3 below 0.5", 6, Draws("0.3 0.9 0.4999"), "(3nu-4v³)²"),
      Pattern("kind 6, r3 0.5", 6, Draws("0.3 0.9 0.5"), "(3m²+5q²u)²"),
      Shape("kind 7, r1 above 0.8", 7, Draws("0.95"), "(ax-a³r)²"),
      Shape("kind 7, r2 above 0.8", 7, Draws("0.8 0.81"), "(g+g⁴r)²"),
      Shape("kind 7, r3 above 0.95", 7, Draws("0.1 0.2 0.951"), "(g³+g)²"),
      Shape("kind 7, r4 above 0.9", 7, Draws("0.1 0.2 0.95 0.91"), "(3d²-d)²"),
      Pattern("kind 7, r5 0.9", 7, Draws("0.1 0.2 0.3 0.9 0.9"), "(-9u²x³+5y²)²"),
      Pattern("kind 7, r6 and r7 below 0.5", 7, Draws("0.1 0.2 0.3 0.4 0.8999 0.1 0.4999"),
              "(7-tuv³)²"),
      Pattern("kind 7, r6 below 0.5 only", 7, Draws("0.1 0.2 0.3 0.4 0.0 0.4999 0.5"),
              "(-4wx⁴y-3)²"),
      Pattern("kind 7, r7 below 0.5 only", 7, Draws("0.1 0.2 0.3 0.4 0.5 0.5 0.0"), "(c²-m³rx)²"),
      Pattern("kind 7, neither below 0.5", 7, Draws("0.1 0.2 0.3 0.4 0.5 0.5 0.99"), "(5r³ux-y²)²"),
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    kvtest::ExpectDrawnLine(c.draws, c.task, c.expected, [&c](auto& random, kv::SheetLine& line) {
      kv::MakeExerciseLine(c.kind, random, line);
    });
  }
}

TEST(MakeExerciseLine, RefusesOtherKinds) {
  ScriptedRandom random({});
  kv::SheetLine line;
  // The nearest numbers on either side of the valid kinds 1 to 7, and a negative one.
  for (int kind : {0, 8, -1}) {
    EXPECT_THROW(kv::MakeExerciseLine(kind, random, line), std::invalid_argument) << kind;
  }
}

// One whole line as the sheet builder makes it: the level-mix draw, then the
// kind's choice, then the generator.
TEST(ExerciseLine, DrawsTheMixThenTheChoiceThenTheGenerator) {
  // 75 of 100 falls into 51 to 99, which is kind 7 in area 7. Then r1 = 0.5 is not above 0.8 but
  // r2 = 0.9 is, so a shape is made and its draws come next. Both calls share one script and must
  // keep this order.
  const kvtest::ShapeExample& shape = kvtest::ShapeExampleFor("(k³u-k)²");
  ScriptedRandom random(Concat({Draws("75<100 0.5 0.9"), shape.draws}));
  kv::SheetLine line;
  const int kind = kv::ChooseExerciseKind('7', random);
  EXPECT_EQ(kind, 7);
  kv::MakeExerciseLine(kind, random, line);
  EXPECT_EQ(line.task, Term("(k³u-k)²"));
  EXPECT_EQ(line.expected, Term("k⁶u²-2k⁴u+k²"));
}

// Which generator made a line, read from the task with the test's own parser:
// the number of letters of each term, and whether the terms share a letter.
std::string Family(const kv::TermText& task) {
  std::string error;
  const auto terms = kvtest::ReadTask(task, error);
  // No row of the share tables is called "monomial", so a task that cannot be read or lacks two
  // terms shows up as a surplus family.
  if (!terms || terms->size() != 2) return "monomial";
  const kvtest::Summand& a = (*terms)[0];
  const kvtest::Summand& b = (*terms)[1];
  // Only the first letters are compared, and a term without letters shares nothing.
  const bool shared = a.FirstLetter() != '\0' && a.FirstLetter() == b.FirstLetter();
  std::string family = std::to_string(a.LetterCount()) + std::to_string(b.LetterCount());
  if (shared) {
    family += "shared";
    // A product of 1 or -1 means that neither term has a factor: (y-y³)² is "11shared", while
    // (r-8r⁴)² with -8 is "11sharedscaled".
    if ((*terms)[0].coefficient * (*terms)[1].coefficient != 1 &&
        (*terms)[0].coefficient * (*terms)[1].coefficient != -1)
      family += "scaled";
  }
  return family;
}

// The shares of the kinds in every area and of the generators in every kind
// over many lines of the program's generator.
TEST(LevelMix, SharesOfKindsPerAreaMatchTheTable) {
  const std::map<char, std::map<int, double>> shares = {
      {'4', {{3, 0.50}, {4, 0.50}}},
      {'5', {{3, 0.33}, {4, 0.33}, {5, 0.34}}},
      {'6', {{3, 0.11}, {4, 0.20}, {5, 0.20}, {6, 0.49}}},
      {'7', {{3, 0.06}, {4, 0.05}, {5, 0.30}, {6, 0.10}, {7, 0.49}}},
  };
  kv::RandomGenerator random;
  random.Seed(77);
  // With this many draws a share of 0.5 has a standard deviation of about 0.0016, so the tolerance
  // of 0.006 is nearly four times that. Fewer draws would need a wider one.
  constexpr int kDraws = 100000;
  for (const auto& [level, expected] : shares) {
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[kv::ChooseExerciseKind(level, random)];
    // Must come before the loop below, where counts[kind] would add a missing kind with zero and
    // hide it.
    EXPECT_EQ(counts.size(), expected.size()) << level;
    for (const auto& [kind, share] : expected) {
      EXPECT_NEAR(counts[kind] / double(kDraws), share, 0.006)
          << "area " << level << " kind " << kind;
    }
  }
}

TEST(LevelMix, SharesOfGeneratorsPerKindMatchTheTable) {
  // Products of the choices in MakeExerciseLine. Kind 6: 0.2, then 0.8 * 0.1 = 0.08, and the
  // remaining 0.72 halved. Kind 7: 0.2, 0.8 * 0.2 = 0.16 in two orders, 0.64 * 0.05 = 0.032, 0.608
  // * 0.1 = 0.0608, 0.5472 * 0.1 = 0.0547, and the remaining 0.4925 in four equal parts. A changed
  // threshold shifts all shares after it.
  const std::map<int, std::map<std::string, double>> shares = {
      {4, {{"10", 0.5}, {"01", 0.5}}},
      {6, {{"11shared", 0.20}, {"11sharedscaled", 0.08}, {"21", 0.36}, {"12", 0.36}}},
      {7,
       {{"22shared", 0.20},
        {"12shared", 0.08},
        {"21shared", 0.08},  // PowerLetterPair in either order: 16 %
        {"11shared", 0.032},
        {"11sharedscaled", 0.0608},
        {"21", 0.0547},
        {"03", 0.1231},
        {"30", 0.1231},
        {"13", 0.1231},
        {"31", 0.1231}}},
  };
  kv::RandomGenerator random;
  random.Seed(78);
  constexpr int kLines = 60000;
  for (const auto& [kind, expected] : shares) {
    std::map<std::string, int> counts;
    for (int i = 0; i < kLines; ++i) {
      kv::SheetLine line;
      kv::MakeExerciseLine(kind, random, line);
      ++counts[Family(line.task)];
    }
    // Checked before counts[family] can insert missing names; it also catches families outside the
    // table.
    EXPECT_EQ(counts.size(), expected.size()) << "kind " << kind;
    for (const auto& [family, share] : expected) {
      EXPECT_NEAR(counts[family] / double(kLines), share, 0.008)
          << "kind " << kind << ", " << family;
    }
  }
}

// Every area over many lines: the expected result is the square of the task,
// "l" and "o" never occur, and the lengths stay within 13 and 21.
TEST(LevelMix, EveryAreaMakesSoundLines) {
  // One generator runs on through all areas, so a change in the number of draws in one area
  // changes the lines of the later ones.
  kv::RandomGenerator random;
  random.Seed(20240601);
  for (char level = '1'; level <= '7'; ++level) {
    SCOPED_TRACE(std::string("area ") + level);
    for (int i = 0; i < 15000; ++i) {
      kv::SheetLine line;
      kv::MakeExerciseLine(kv::ChooseExerciseKind(level, random), random, line);
      // Finds either letter on its own, not just the pair "lo".
      ASSERT_EQ(line.task.chars.find_first_of("lo"), std::string::npos) << kv::DebugText(line.task);
      ASSERT_EQ(line.expected.chars.find_first_of("lo"), std::string::npos);
      ASSERT_LE(kv::Length(line.task), 13);
      // An answer line has 21 typed positions, so a longer result could not be typed in full.
      ASSERT_LE(kv::Length(line.expected), 21);
      const std::string error = kvtest::CheckSquare(line.task, line.expected);
      ASSERT_EQ(error, "");
    }
  }
}

}  // namespace
