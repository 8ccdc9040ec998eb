// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Worked binomial examples with the exact draws that make them, shared by the
// generator tests and the level-mix tests. Terms are written with superscript
// digits standing for exponent codes, as in (-3a²+b)².

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "exercise/exercise_sheet.h"
#include "exercise/shared_letter_binomials.h"
#include "exercise/term_text.h"
#include "support/core/scripted_random.h"
#include "support/core/term_notation.h"

namespace kvtest {

// Terms written with superscript digits, as in (-3a²+b)².
using kv::test::Term;

// The line a generator makes from `draws` (`make` draws from the source into the
// line) must be `task` and `expected`, whatever the line held before.
template <typename Make>
void ExpectDrawnLine(const Script& draws, std::string_view task, std::string_view expected,
                     Make make) {
  ScriptedRandom random(draws);
  kv::SheetLine line{kv::MakeTermText("old task"), kv::MakeTermText("old expected")};
  make(random, line);
  EXPECT_EQ(line.task, Term(task)) << kv::DebugText(line.task);
  EXPECT_EQ(line.expected, Term(expected)) << kv::DebugText(line.expected);
}

struct PatternExample {
  std::string_view first;
  std::string_view second;
  Script draws;
  std::string_view task;
  std::string_view expected;
};

// One example per pattern pair in use, then the edge cases of the pattern reading.
inline const std::vector<PatternExample>& PatternExamples() {
  static const std::vector<PatternExample> examples = {
      {"+VA", "SVA", Draws("3<24 0.25 4<21"), "(d-i)²", "d²-2di+i²"},
      {"+VA", "SW", Draws("19<25 0.1 8<9"), "(t-9)²", "t²-18t+81"},
      {"+W", "+YVA", Draws("3<9 0<9 24<25"), "(4+y)²", "16+8y+y²"},
      {"SYVP", "SYVP", Draws("0.4 1<9 12<24 0<4 0.6 6<9 2<12 0<4"), "(-2m+7p)²", "4m²-28mp+49p²"},
      {"SYVAVP", "SYVP", Draws("0.5 2<9 13<23 6<10 0<4 0.2 3<9 0<4 2<4"), "(3nu-4v³)²",
       "9n²u²-24nuv³+16v⁶"},
      {"SYVP", "SYVPVA", Draws("0.9 2<9 12<23 1<4 0.75 4<9 3<11 1<4 3<8"), "(3m²+5q²u)²",
       "9m⁴+30m²q²u+25q⁴u²"},
      {"SW", "SYVPVPVP", Draws("0.5 6<9 0.0 0<9 19<23 0<4 0<4 0<4 0<4 2<4"), "(7-tuv³)²",
       "49-14tuv³+t²u²v⁶"},
      {"SYVPVPVP", "SW", Draws("0.1 3<9 22<23 0<4 0<1 3<4 0<1 0<4 0.3 2<9"), "(-4wx⁴y-3)²",
       "16w²x⁸y²+24wx⁴y+9"},
      {"+VQ", "SYVPVPVA", Draws("2<22 0<3 0.45 0<9 9<20 2<4 4<11 0<4 5<7"), "(c²-m³rx)²",
       "c⁴-2c²m³rx+m⁶r²x²"},
      {"+YVPVAVP", "SVQ", Draws("4<9 17<22 2<4 2<5 2<3 0<4 0.05 0<1 0<3"), "(5r³ux-y²)²",
       "25r⁶u²x²-10r³uxy²+y⁴"},
      {"-YVQVP", "+YVP", Draws("8<9 20<23 0<3 2<3 2<4 4<9 0<1 1<4"), "(-9u²x³+5y²)²",
       "81u⁴x⁶-90u²x³y²+25y⁴"},
  };
  return examples;
}

struct ShapeExample {
  kv::SharedLetterShape shape;
  Script draws;
  std::string_view task;
  std::string_view expected;
};

// Draws: sign, letters (and coefficient), exponent, order.
inline const std::vector<ShapeExample>& ShapeExamples() {
  using kv::SharedLetterShape;
  static const std::vector<ShapeExample> examples = {
      {SharedLetterShape::PowerPair, Draws("0.5 0<11 0.2 9<11 1<3 0.1"), "(y-y³)²", "y²-2y⁴+y⁶"},
      {SharedLetterShape::PowerPair, Draws("0.3 6<11 0.5 1<3 0.5"), "(g³+g)²", "g⁶+2g⁴+g²"},
      {SharedLetterShape::ScaledPowerPair, Draws("0.6 0<11 6<8 0.4 2<11 2<3 0.3"), "(r-8r⁴)²",
       "r²-16r⁵+64r⁸"},
      {SharedLetterShape::ScaledPowerPair, Draws("0.99 3<11 1<8 0.7 0<3 0.8"), "(3d²-d)²",
       "9d⁴-6d³+d²"},
      {SharedLetterShape::PowerLetterPair, Draws("0.0 6<11 2<11 2<3 0.2"), "(g+g⁴r)²",
       "g²+2g⁵r+g⁸r²"},
      {SharedLetterShape::PowerLetterPair, Draws("0.5 10<11 5<11 1<3 0.6"), "(k³u-k)²",
       "k⁶u²-2k⁴u+k²"},
      {SharedLetterShape::TwoProductPair, Draws("0.7 0<11 2<5 0<3 1<3 0.1"), "(ax-a³r)²",
       "a²x²-2a⁴rx+a⁶r²"},
      {SharedLetterShape::TwoProductPair, Draws("0.2 10<11 0<5 0<3 1<3 0.9"), "(k³p+kx)²",
       "k⁶p²+2k⁴px+k²x²"},
  };
  return examples;
}

inline const PatternExample& PatternExampleFor(std::string_view task) {
  for (const PatternExample& e : PatternExamples())
    if (e.task == task) return e;
  throw std::logic_error("no pattern example for " + std::string(task));
}

inline const ShapeExample& ShapeExampleFor(std::string_view task) {
  for (const ShapeExample& e : ShapeExamples())
    if (e.task == task) return e;
  throw std::logic_error("no shape example for " + std::string(task));
}

}  // namespace kvtest
