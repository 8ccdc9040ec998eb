// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The mix of exercise kinds per training area, and the generator each kind uses.
// Kind k (1..7) is the own material of area k; areas 4 to 7 mix in the kinds of
// the easier areas.

#include "exercise/exercise_sheet.h"
#include "exercise/random.h"

namespace kv {

// The kind of the next line of training area `level` ('1'..'7'). Areas 1 to 3
// give their own kind without drawing; areas 4 to 7 make one draw below 100.
// Any other level throws std::invalid_argument.
int ChooseExerciseKind(char level, RandomSource& random);

// Writes the task and expected result of one line of exercise kind `kind`
// (1..7): first the real draws that choose the generator, each only when the
// earlier ones did not decide, then the generator's own draws. Any other kind
// throws std::invalid_argument.
void MakeExerciseLine(int kind, RandomSource& random, SheetLine& line);

// The content of a sheet: lines 1..lines (at most five) of training area `level`,
// each its kind and then its line, in the order of the lines.
void MakeSheet(char level, int lines, RandomSource& random, ExerciseSheet& sheet);

}  // namespace kv
