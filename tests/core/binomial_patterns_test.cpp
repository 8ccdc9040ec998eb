// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/binomial_patterns.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "exercise/random.h"
#include "support/core/generator_examples.h"
#include "support/core/polynomial_expander.h"
#include "support/core/scripted_random.h"

namespace {

using kvtest::Draws;
using kvtest::ScriptedRandom;
using kvtest::Term;

void ExpectPatternExample(const kvtest::PatternExample& e) {
  SCOPED_TRACE(std::string(e.first) + " " + std::string(e.second) + " -> " + std::string(e.task));
  kvtest::ExpectDrawnLine(e.draws, e.task, e.expected, [&e](auto& random, kv::SheetLine& line) {
    kv::MakeBinomialFromPatterns(e.first, e.second, random, line);
  });
}

TEST(MakeBinomialFromPatterns, EveryPatternPairInUse) {
  for (const kvtest::PatternExample& e : kvtest::PatternExamples()) ExpectPatternExample(e);
}

TEST(MakeBinomialFromPatterns, EdgeCases) {
  const kvtest::PatternExample cases[] = {
      // "Y" drawing 1 in both terms: the middle coefficient stays 2.
      {"SYVP", "SYVP", Draws("0.5 0<9 0<24 0<4 0.5 0<9 0<24 0<4"), "(a+b)²", "a²+2ab+b²"},
      // "W" drawing 1 is written.
      {"+W", "+YVA", Draws("0<9 0<9 23<25"), "(1+x)²", "1+2x+x²"},
      // Two negative terms give a "+" middle sign, a negative first term alone a "-".
      {"SYVP", "SYVP", Draws("0.1 0<9 0<24 0<4 0.2 0<9 0<24 0<4"), "(-a-b)²", "a²+2ab+b²"},
      {"SYVP", "SYVP", Draws("0.1 0<9 0<24 0<4 0.7 0<9 0<24 0<4"), "(-a+b)²", "a²-2ab+b²"},
      // "P" drawing 1: no code in the task and middle term, the code for 2 in the square.
      {"SYVP", "SYVP", Draws("0.6 1<9 0<24 1<4 0.6 2<9 0<24 0<4"), "(2a²+3b)²", "4a⁴+12a²b+9b²"},
      // The largest middle coefficient and the longest task and expected result.
      {"-YVQVP", "+YVP", Draws("8<9 0<23 2<3 0<23 3<4 8<9 0<23 3<4"), "(-9a⁴b⁴+9c⁴)²",
       "81a⁸b⁸-162a⁴b⁴c⁴+81c⁸"},
      // A drawn "l" becomes "m" and the window moves on from "n".
      {"+VA", "SVA", Draws("11<24 0.7 0<12"), "(m+n)²", "m²+2mn+n²"},
      // A drawn "o" becomes "p", the window moves on from "q".
      {"+VA", "SVA", Draws("14<24 0.7 0<9"), "(p+q)²", "p²+2pq+q²"},
      // The shift in the second term.
      {"+VA", "SVA", Draws("0<24 0.7 10<24"), "(a+m)²", "a²+2am+m²"},
      {"+VA", "SVA", Draws("0<24 0.7 13<24"), "(a+p)²", "a²+2ap+p²"},
      // The highest letters the window allows: the last variable is "y".
      {"+VA", "SVA", Draws("23<24 0.2 0<1"), "(x-y)²", "x²-2xy+y²"},
  };
  for (const kvtest::PatternExample& e : cases) {
    ExpectPatternExample(e);
    const std::string error = kvtest::CheckSquare(Term(e.task), Term(e.expected));
    EXPECT_EQ(error, "");
  }
  EXPECT_EQ(kv::Length(Term("(-9a⁴b⁴+9c⁴)²")), 13);
  EXPECT_EQ(kv::Length(Term("81a⁸b⁸-162a⁴b⁴c⁴+81c⁸")), 21);
}

TEST(MakeBinomialFromPatterns, RefusesMalformedPatternsBeforeDrawing) {
  const std::pair<const char*, const char*> cases[] = {
      {"+VX", "SVA"},  {"+VA", "VA"}, {"+PV", "SVA"},        {"V+", "SVA"},
      {"+VA", "SWV"},  {"+VA", "S"},  {"+Y", "SVA"},         {"+VAP", "SVA"},
      {"+YYV", "SVA"}, {"", "SVA"},   {"+VVVVVV", "SVVVVV"},  // eleven variables leave no room for
                                                              // the shift
  };
  for (const auto& [first, second] : cases) {
    ScriptedRandom random({});
    kv::SheetLine line;
    EXPECT_THROW(kv::MakeBinomialFromPatterns(first, second, random, line), std::invalid_argument)
        << first << " " << second;
  }
}

bool HasLetter(const kv::TermText& t, char c) {
  return t.chars.find(c) != std::string::npos;
}

// Many draws of every pattern pair in use: the letters rise strictly across the
// binomial, "l", "o" and "z" never occur, the lengths stay within 13 and 21,
// and the expected result is the square of the task.
TEST(MakeBinomialFromPatterns, ManyDrawsKeepTheRules) {
  kv::RandomGenerator random;
  random.Seed(31337);
  for (const kvtest::PatternExample& e : kvtest::PatternExamples()) {
    SCOPED_TRACE(std::string(e.first) + " " + std::string(e.second));
    for (int i = 0; i < 6000; ++i) {
      kv::SheetLine line;
      kv::MakeBinomialFromPatterns(e.first, e.second, random, line);
      std::string letters;
      for (char c : line.task.chars)
        if (c >= 'a' && c <= 'z') letters += c;
      for (std::size_t k = 1; k < letters.size(); ++k)
        ASSERT_LT(letters[k - 1], letters[k]) << kv::DebugText(line.task);
      for (char c : {'l', 'o', 'z'}) {
        ASSERT_FALSE(HasLetter(line.task, c) || HasLetter(line.expected, c))
            << kv::DebugText(line.task);
      }
      ASSERT_LE(kv::Length(line.task), 13);
      ASSERT_LE(kv::Length(line.expected), 21);
      const std::string error = kvtest::CheckSquare(line.task, line.expected);
      ASSERT_EQ(error, "");
    }
  }
}

// The shift makes "m" and "p" twice as likely as their neighbours.
TEST(MakeBinomialFromPatterns, ShiftDoublesMAndP) {
  kv::RandomGenerator random;
  random.Seed(8);
  std::map<char, int> first;
  constexpr int kLines = 96000;
  for (int i = 0; i < kLines; ++i) {
    kv::SheetLine line;
    kv::MakeBinomialFromPatterns("+VA", "SVA", random, line);
    ++first[line.task.chars.at(1)];
  }
  // The first letter is drawn from "a".."x": 24 values, 22 letters.
  for (char c : {'k', 'n', 'q'}) EXPECT_NEAR(first[c] / double(kLines), 1.0 / 24, 0.004) << c;
  for (char c : {'m', 'p'}) EXPECT_NEAR(first[c] / double(kLines), 2.0 / 24, 0.004) << c;
}

}  // namespace
