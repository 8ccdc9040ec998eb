// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Binomials whose two terms share their first letter L1, so that the middle term
// adds the exponents: (x+x³)² = x²+2x⁴+x⁶. Each shape pairs a plain term X with
// a power term Y (n from 2 to 4):
//   PowerPair        X = L1     Y = L1ⁿ
//   ScaledPowerPair  X = L1     Y = cL1ⁿ, c from 2 to 9
//   PowerLetterPair  X = L1     Y = L1ⁿL2
//   TwoProductPair   X = L1L3   Y = L1ⁿL2
// L1 comes from "a".."k" (or, for the first two shapes, "p".."z" as well), L2
// from "p".."z" ("p".."t" in TwoProductPair), L3 from "x".."z"; so "l", "m",
// "n" and "o" never occur and L1 < L2 < L3.

#include "exercise/exercise_sheet.h"
#include "exercise/random.h"

namespace kv {

enum class SharedLetterShape { PowerPair, ScaledPowerPair, PowerLetterPair, TwoProductPair };

// Draws, in this order: the sign (real), the letters and the coefficient of the
// shape, the exponent n, the order of the terms (real). Writes the squared
// binomial to line.task and its expansion to line.expected.
void MakeSharedLetterBinomial(SharedLetterShape shape, RandomSource& random, SheetLine& line);

}  // namespace kv
