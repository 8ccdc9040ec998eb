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

#include "exercise/shared_letter_binomials.h"
#include "exercise/term_text.h"
#include "support/core/scripted_random.h"
#include "support/core/term_notation.h"

namespace kvtest {

// Terms written with superscript digits, as in (-3a²+b)².
using kv::test::Term;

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
      {"+VA", "SVA", {Below(24, 3), Real(0.25), Below(21, 4)}, "(d-i)²", "d²-2di+i²"},
      {"+VA", "SW", {Below(25, 19), Real(0.1), Below(9, 8)}, "(t-9)²", "t²-18t+81"},
      {"+W", "+YVA", {Below(9, 3), Below(9, 0), Below(25, 24)}, "(4+y)²", "16+8y+y²"},
      {"SYVP",
       "SYVP",
       {Real(0.4), Below(9, 1), Below(24, 12), Below(4, 0), Real(0.6), Below(9, 6), Below(12, 2),
        Below(4, 0)},
       "(-2m+7p)²",
       "4m²-28mp+49p²"},
      {"SYVAVP",
       "SYVP",
       {Real(0.5), Below(9, 2), Below(23, 13), Below(10, 6), Below(4, 0), Real(0.2), Below(9, 3),
        Below(4, 0), Below(4, 2)},
       "(3nu-4v³)²",
       "9n²u²-24nuv³+16v⁶"},
      {"SYVP",
       "SYVPVA",
       {Real(0.9), Below(9, 2), Below(23, 12), Below(4, 1), Real(0.75), Below(9, 4), Below(11, 3),
        Below(4, 1), Below(8, 3)},
       "(3m²+5q²u)²",
       "9m⁴+30m²q²u+25q⁴u²"},
      {"SW",
       "SYVPVPVP",
       {Real(0.5), Below(9, 6), Real(0.0), Below(9, 0), Below(23, 19), Below(4, 0), Below(4, 0),
        Below(4, 0), Below(4, 0), Below(4, 2)},
       "(7-tuv³)²",
       "49-14tuv³+t²u²v⁶"},
      {"SYVPVPVP",
       "SW",
       {Real(0.1), Below(9, 3), Below(23, 22), Below(4, 0), Below(1, 0), Below(4, 3), Below(1, 0),
        Below(4, 0), Real(0.3), Below(9, 2)},
       "(-4wx⁴y-3)²",
       "16w²x⁸y²+24wx⁴y+9"},
      {"+VQ",
       "SYVPVPVA",
       {Below(22, 2), Below(3, 0), Real(0.45), Below(9, 0), Below(20, 9), Below(4, 2), Below(11, 4),
        Below(4, 0), Below(7, 5)},
       "(c²-m³rx)²",
       "c⁴-2c²m³rx+m⁶r²x²"},
      {"+YVPVAVP",
       "SVQ",
       {Below(9, 4), Below(22, 17), Below(4, 2), Below(5, 2), Below(3, 2), Below(4, 0), Real(0.05),
        Below(1, 0), Below(3, 0)},
       "(5r³ux-y²)²",
       "25r⁶u²x²-10r³uxy²+y⁴"},
      {"-YVQVP",
       "+YVP",
       {Below(9, 8), Below(23, 20), Below(3, 0), Below(3, 2), Below(4, 2), Below(9, 4), Below(1, 0),
        Below(4, 1)},
       "(-9u²x³+5y²)²",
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
      {SharedLetterShape::PowerPair,
       {Real(0.5), Below(11, 0), Real(0.2), Below(11, 9), Below(3, 1), Real(0.1)},
       "(y-y³)²",
       "y²-2y⁴+y⁶"},
      {SharedLetterShape::PowerPair,
       {Real(0.3), Below(11, 6), Real(0.5), Below(3, 1), Real(0.5)},
       "(g³+g)²",
       "g⁶+2g⁴+g²"},
      {SharedLetterShape::ScaledPowerPair,
       {Real(0.6), Below(11, 0), Below(8, 6), Real(0.4), Below(11, 2), Below(3, 2), Real(0.3)},
       "(r-8r⁴)²",
       "r²-16r⁵+64r⁸"},
      {SharedLetterShape::ScaledPowerPair,
       {Real(0.99), Below(11, 3), Below(8, 1), Real(0.7), Below(3, 0), Real(0.8)},
       "(3d²-d)²",
       "9d⁴-6d³+d²"},
      {SharedLetterShape::PowerLetterPair,
       {Real(0.0), Below(11, 6), Below(11, 2), Below(3, 2), Real(0.2)},
       "(g+g⁴r)²",
       "g²+2g⁵r+g⁸r²"},
      {SharedLetterShape::PowerLetterPair,
       {Real(0.5), Below(11, 10), Below(11, 5), Below(3, 1), Real(0.6)},
       "(k³u-k)²",
       "k⁶u²-2k⁴u+k²"},
      {SharedLetterShape::TwoProductPair,
       {Real(0.7), Below(11, 0), Below(5, 2), Below(3, 0), Below(3, 1), Real(0.1)},
       "(ax-a³r)²",
       "a²x²-2a⁴rx+a⁶r²"},
      {SharedLetterShape::TwoProductPair,
       {Real(0.2), Below(11, 10), Below(5, 0), Below(3, 0), Below(3, 1), Real(0.9)},
       "(k³p+kx)²",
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
