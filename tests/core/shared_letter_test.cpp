// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "exercise/random.h"
#include "exercise/shared_letter_binomials.h"
#include "support/core/generator_examples.h"
#include "support/core/polynomial_expander.h"
#include "support/core/scripted_random.h"

namespace {

using kv::SharedLetterShape;
using kvtest::Draws;
using kvtest::Term;

void ExpectShapeExample(const kvtest::ShapeExample& e) {
  SCOPED_TRACE(std::string(e.task));
  kvtest::ExpectDrawnLine(e.draws, e.task, e.expected, [&e](auto& random, kv::SheetLine& line) {
    kv::MakeSharedLetterBinomial(e.shape, random, line);
  });
}

TEST(MakeSharedLetterBinomial, EveryShapeInBothOrders) {
  for (const kvtest::ShapeExample& e : kvtest::ShapeExamples()) ExpectShapeExample(e);
}

TEST(MakeSharedLetterBinomial, EdgeCases) {
  const kvtest::ShapeExample cases[] = {
      // n = 4: the code for 8 in the square, the code for 5 in the middle term.
      {SharedLetterShape::PowerPair, Draws("0.5 3<11 0.5 2<3 0.0"), "(d-d⁴)²", "d²-2d⁵+d⁸"},
      // The middle coefficient is 2c.
      {SharedLetterShape::ScaledPowerPair, Draws("0.8 1<11 1<8 0.9 0<3 0.4"), "(b-3b²)²",
       "b²-6b³+9b⁴"},
      {SharedLetterShape::ScaledPowerPair, Draws("0.1 10<11 7<8 0.0 10<11 2<3 0.7"), "(9z⁴+z)²",
       "81z⁸+18z⁵+z²"},
      // The longest task and expected result of the family.
      {SharedLetterShape::TwoProductPair, Draws("0.1 0<11 0<5 0<3 2<3 0.6"), "(a⁴p+ax)²",
       "a⁸p²+2a⁵px+a²x²"},
      {SharedLetterShape::TwoProductPair, Draws("0.9 10<11 4<5 2<3 0<3 0.3"), "(kz-k²t)²",
       "k²z²-2k³tz+k⁴t²"},
  };
  for (const kvtest::ShapeExample& e : cases) {
    ExpectShapeExample(e);
    EXPECT_EQ(kvtest::CheckSquare(Term(e.task), Term(e.expected)), "");
  }
  EXPECT_EQ(kv::Length(Term("(a⁴p+ax)²")), 9);
  EXPECT_EQ(kv::Length(Term("a⁸p²+2a⁵px+a²x²")), 15);
}

// Many draws of every shape: "l", "m", "n", "o" never occur, the expected
// result has exactly two signs and is the square of the task, lengths stay
// within 9 and 15, and the first letter of the first two shapes spreads evenly
// over its 22 letters.
TEST(MakeSharedLetterBinomial, ManyDrawsKeepTheRules) {
  kv::RandomGenerator random;
  random.Seed(1989);
  constexpr int kLines = 22000;
  for (SharedLetterShape shape :
       {SharedLetterShape::PowerPair, SharedLetterShape::ScaledPowerPair,
        SharedLetterShape::PowerLetterPair, SharedLetterShape::TwoProductPair}) {
    SCOPED_TRACE(static_cast<int>(shape));
    std::map<char, int> sharedLetter;
    for (int i = 0; i < kLines; ++i) {
      kv::SheetLine line;
      kv::MakeSharedLetterBinomial(shape, random, line);
      ASSERT_EQ((line.task.chars + line.expected.chars).find_first_of("lmno"), std::string::npos)
          << kv::DebugText(line.task);
      int signs = 0;
      for (const char c : line.expected.chars) signs += c == '+' || c == '-';
      ASSERT_EQ(signs, 2) << kv::DebugText(line.expected);
      ASSERT_LE(kv::Length(line.task), 9);
      ASSERT_LE(kv::Length(line.expected), 15);
      const std::string error = kvtest::CheckSquare(line.task, line.expected);
      ASSERT_EQ(error, "");
      // The shared letter is the one letter that stands in both terms; the
      // middle term begins with it (after its coefficient).
      const std::size_t sign = line.expected.chars.find_first_of("+-");
      const std::size_t letter = line.expected.chars.find_first_not_of("0123456789", sign + 1);
      ++sharedLetter[line.expected.chars[letter]];
    }
    if (shape == SharedLetterShape::PowerPair || shape == SharedLetterShape::ScaledPowerPair) {
      EXPECT_EQ(sharedLetter.size(), 22u);
      for (const auto& [c, count] : sharedLetter) {
        EXPECT_NEAR(count / double(kLines), 1.0 / 22, 0.006) << c;
      }
    } else {
      EXPECT_EQ(sharedLetter.size(), 11u);
      EXPECT_EQ(sharedLetter.begin()->first, 'a');
      EXPECT_EQ(sharedLetter.rbegin()->first, 'k');
    }
  }
}

}  // namespace
