// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Binomial exercises described by a pair of term patterns, one per term. Each
// character of a pattern is one instruction:
//   "S" random sign, "+" plus, "-" minus (a sign stands first in its pattern),
//   "Y" coefficient 1..9 (1 not written), "W" the term is a number 1..9,
//   "V" the next variable, and for the variable just before:
//   "A" exponent 1, "P" exponent 1..4, "Q" exponent 2..4.

#include <string_view>

#include "exercise/exercise_sheet.h"
#include "exercise/random.h"

namespace kv {

using TermPattern = std::string_view;

// Reads both patterns and draws what they ask for, in their order: "S" one real
// draw; "Y", "W", "V", "P", "Q" one integer draw each. Writes the squared
// binomial to line.task and its expansion (square, middle term, square) to
// line.expected. The letters of the binomial rise strictly from the first
// variable to the last, skip "l" and "o", and stop short of "z".
// A pattern outside the instruction set above throws std::invalid_argument
// before anything is drawn.
void MakeBinomialFromPatterns(TermPattern firstPattern, TermPattern secondPattern,
                              RandomSource& random, SheetLine& line);

}  // namespace kv
