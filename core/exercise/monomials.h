// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Monomial exercises of the training areas 1 and 2: a number, a letter with an
// exponent, or a coefficient with up to three letters, to be squared.

#include "exercise/exercise_sheet.h"
#include "exercise/random.h"
#include "exercise/term_text.h"

namespace kv {

// What a monomial generator makes: the task before bracketing and squaring, its
// square, and whether the task is a bare number.
struct MonomialExercise {
  TermText task;
  TermText expected;
  bool isNumber = false;
};

// Area 1: one draw below 40 picks a number, Lⁿ, cL, L1L2, cLⁿ or L1ᵐL2ⁿ.
MonomialExercise MakeMonomialVeryEasy(RandomSource& random);
// Area 2: one draw below 4 picks cL1L2, cL1ᵐL2ⁿ, L1L2L3 or an area-1 monomial.
MonomialExercise MakeMonomialEasy(RandomSource& random);

// The complete line of exercise kind 1 or 2: task with sign, brackets and the
// squared mark, expected result unchanged by the sign.
void MakeMonomialLine(int kind, RandomSource& random, SheetLine& line);

}  // namespace kv
