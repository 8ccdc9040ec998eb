// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/monomials.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "exercise/random.h"
#include "support/core/generator_examples.h"
#include "support/core/polynomial_expander.h"
#include "support/core/scripted_random.h"

namespace {

using kvtest::Draws;
using kvtest::Script;
using kvtest::ScriptedRandom;
using kvtest::Term;

// Runs the generator of squared monomials in two ways. The table tests hand it a scripted list of
// draws and compare task and expected result with the text written in the row, each row passing
// through ExpectLine. The last test uses the real generator with a fixed seed and checks rules
// that hold for any line. A table row therefore depends on the exact order in which the generator
// draws: an added, dropped or reordered draw changes the rows even where the lines would still be
// valid.
struct LineCase {
  const char* what;
  int kind;
  Script draws;
  const char* task;
  const char* expected;
};

// The generator call goes in as a lambda whose random source is auto&, so the shared helper
// decides which type of source it runs with.
void ExpectLine(const LineCase& c) {
  SCOPED_TRACE(c.what);
  kvtest::ExpectDrawnLine(c.draws, c.task, c.expected, [&c](auto& random, kv::SheetLine& line) {
    kv::MakeMonomialLine(c.kind, random, line);
  });
}

TEST(MakeMonomialLine, WorkedExamples) {
  // In a script, 1<8 is outcome 1 out of eight and a decimal is a real draw. For the first row,
  // 10<40 picks a digit with a letter, 1<8 counts from 2 and gives 3, and 23<26 counts from a and
  // gives x. In kind 2 the closing real draw sets the sign: 0.2 makes the 5 negative, 0.7 leaves
  // it positive.
  const LineCase cases[] = {
      {"kind 1, k 10", 1, Draws("10<40 1<8 23<26"), "(3x)²", "9x²"},
      {"kind 1, k 1, digit 7", 1, Draws("1<40 6<9"), "7²", "49"},
      {"kind 1, k 35", 1, Draws("35<40 0<25 0<4 1<25 2<4"), "(ac³)²", "a²c⁶"},
      {"kind 2, k 2", 2, Draws("1<4 0<8 1<24 1<4 1<23 0<4 0.3"), "(-2b²d)²", "4b⁴d²"},
      {"kind 2, number 5, positive", 2, Draws("3<4 2<40 4<9 0.7"), "5²", "25"},
      {"kind 2, number 5, negative", 2, Draws("3<4 2<40 4<9 0.2"), "(-5)²", "25"},
  };
  for (const LineCase& c : cases) ExpectLine(c);
}

// Both ends of every k range of the area-1 table, and every case of area 2.
TEST(MakeMonomialLine, EveryRowOfBothTables) {
  // The second letter is drawn from those after the first, so its range shrinks: after x it is
  // 1<2, which gives z. A drawn l costs one more draw from the same range, as in 11<26 12<26,
  // which ends at m.
  const LineCase cases[] = {
      {"number, k 0, digit 1", 1, Draws("0<40 0<9"), "1²", "1"},
      {"number, k 2, digit 2", 1, Draws("2<40 1<9"), "2²", "4"},
      {"number, digit 9", 1, Draws("2<40 8<9"), "9²", "81"},
      {"Lⁿ, k 3", 1, Draws("3<40 0<26 0<3"), "(a²)²", "a⁴"},
      {"Lⁿ, k 7", 1, Draws("7<40 25<26 2<3"), "(z⁴)²", "z⁸"},
      {"cL, k 8, l retried", 1, Draws("8<40 7<8 11<26 12<26"), "(9m)²", "81m²"},
      {"cL, k 15", 1, Draws("15<40 0<8 25<26"), "(2z)²", "4z²"},
      {"L1L2, k 16", 1, Draws("16<40 0<25 0<25"), "(ab)²", "a²b²"},
      {"L1L2, k 23, last letters", 1, Draws("23<40 24<25 0<1"), "(yz)²", "y²z²"},
      {"L1L2, k after k is l", 1, Draws("20<40 10<25 0<15 1<15"), "(km)²", "k²m²"},
      {"cLⁿ, k 24", 1, Draws("24<40 2<8 1<26 1<3"), "(4b³)²", "16b⁶"},
      {"cLⁿ, k 31", 1, Draws("31<40 7<8 25<26 2<3"), "(9z⁴)²", "81z⁸"},
      {"L1ᵐL2ⁿ, k 32, both 1", 1, Draws("32<40 0<25 0<4 0<25 0<4"), "(ab)²", "a²b²"},
      {"L1ᵐL2ⁿ, k 39, both 4", 1, Draws("39<40 23<25 3<4 1<2 3<4"), "(x⁴z⁴)²", "x⁸z⁸"},
      {"easy 1, cL1L2", 2, Draws("0<4 5<8 2<25 22<23 0.5"), "(7cz)²", "49c²z²"},
      {"easy 2, cL1ᵐL2ⁿ, last letters", 2, Draws("1<4 3<8 23<24 2<4 0<1 3<4 0.9"), "(5x³y⁴)²",
       "25x⁶y⁸"},
      {"easy 3, L1L2L3 lowest", 2, Draws("2<4 0<24 0<24 0<24 0.1"), "(-abc)²", "a²b²c²"},
      {"easy 3, L1L2L3 highest", 2, Draws("2<4 23<24 0<1 0<1 0.6"), "(xyz)²", "x²y²z²"},
      {"easy 4, an area-1 cL", 2, Draws("3<4 9<40 1<8 3<26 0.0"), "(-3d)²", "9d²"},
      {"longest", 2, Draws("1<4 7<8 0<24 3<4 0<24 3<4 0.1"), "(-9a⁴b⁴)²", "81a⁸b⁸"},
  };
  for (const LineCase& c : cases) ExpectLine(c);
}

TEST(MakeMonomialVeryEasy, SetsIsNumberOnlyForTheNumberCase) {
  // One script serves both calls: the first two draws make the number, the other three the
  // product, so the calls can't change places.
  ScriptedRandom random(Draws("1<40 6<9 10<40 1<8 23<26"));
  const kv::MonomialExercise number = kv::MakeMonomialVeryEasy(random);
  EXPECT_TRUE(number.isNumber);
  EXPECT_EQ(number.task, Term("7"));  // not yet squared
  const kv::MonomialExercise product = kv::MakeMonomialVeryEasy(random);
  EXPECT_FALSE(product.isNumber);
  EXPECT_EQ(product.task, Term("3x"));
}

TEST(MakeMonomialLine, RefusesOtherKinds) {
  // The script is empty because a refused kind needs no draw; 3 and 0 are the neighbours of the
  // valid kinds 1 and 2.
  ScriptedRandom random({});
  kv::SheetLine line;
  EXPECT_THROW(kv::MakeMonomialLine(3, random, line), std::invalid_argument);
  EXPECT_THROW(kv::MakeMonomialLine(0, random, line), std::invalid_argument);
}

bool HasByte(const kv::TermText& t, char c) {
  return t.chars.find(c) != std::string::npos;
}

// Many lines of the program's generator: bare numbers are bracketed exactly when
// negative (never in area 1), no "l", "o" or code for 1 occurs, the lengths stay
// within 9 and 6, and every expected result is the square of its task.
TEST(MakeMonomialLine, ManyDrawsKeepTheRules) {
  kv::RandomGenerator random;
  // The fixed seed repeats the same lines on every run, so the share check at the end can't fail
  // now and then by chance.
  random.Seed(2024);
  constexpr int kLines = 40000;
  for (int kind : {1, 2}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    int numbers = 0;
    for (int i = 0; i < kLines; ++i) {
      kv::SheetLine line;
      kv::MakeMonomialLine(kind, random, line);
      const bool bracketed = kv::CharAt(line.task, 1) == '(';
      const bool negative = HasByte(line.task, '-');
      // Exponent codes aren't letters, so 7² still counts as a number.
      const bool number =
          line.task.chars.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
      numbers += number;
      if (kind == 1) {
        EXPECT_FALSE(negative);
      }
      // A number is bracketed exactly when negative, anything else always.
      EXPECT_EQ(bracketed, !number || negative) << kv::DebugText(line.task);
      for (const kv::TermText* t : {&line.task, &line.expected}) {
        EXPECT_FALSE(HasByte(*t, 'l') || HasByte(*t, 'o') || HasByte(*t, '\xF1'))
            << kv::DebugText(*t);
      }
      // The longest lines reach both limits: (-9a⁴b⁴)² has 9 characters, with each exponent as
      // one, and 81a⁸b⁸ has 6.
      EXPECT_LE(kv::Length(line.task), 9);
      EXPECT_LE(kv::Length(line.expected), 6);
      const std::string error = kvtest::CheckSquare(line.task, line.expected);
      // ASSERT leaves the test at the first wrong square instead of reporting up to 40000 of them.
      ASSERT_EQ(error, "");
    }
    // Numbers: 3/40 of area 1; in area 2 a quarter of that.
    const double share = kind == 1 ? 3.0 / 40 : 3.0 / 160;
    // The shares are 0.075 and 0.01875. With 40000 lines the tolerance is about three standard
    // deviations for kind 1 and nearly six for kind 2.
    EXPECT_NEAR(numbers / double(kLines), share, 0.004);
  }
}

}  // namespace
