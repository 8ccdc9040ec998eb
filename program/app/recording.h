// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// What the line flow and the main loop hand to the run's recorder: the start of an
// exercise, every judged line with its verdict and diagnosis, and the end. Nothing
// here changes what the pupil sees or hears.

#include "answer/diagnosis.h"
#include "run/machine.h"

namespace kv {

struct Program;

// After the menu choice is confirmed and the exercise screen is open.
void RecordExerciseStart(Program& program);
// Before the editor opens for an attempt at a line.
void NoteAttemptStart(Program& program);
// After the judge gave its verdict on the attempt at `line`.
void RecordJudgedLine(Program& program, int line, const Diagnosis& diagnosis);
// When the exercise has ended and its results are about to be shown.
void RecordExerciseEnd(Program& program);
// When the program ends during an exercise (a closed window, a signal, a fault).
void RecordExerciseCutOff(Program& program, EndKind kind);

}  // namespace kv
