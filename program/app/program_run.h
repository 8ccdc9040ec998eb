// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The program's start, its outer loop and its exit handler.

#include "exit/exit_code.h"

namespace kv {

struct Program;

// The start-up sequence, then the main loop; ends the program with exit code 0.
[[noreturn]] void RunProgram(Program& program);
void RunMainLoop(Program& program);
void ResetExerciseState(Program& program);
// Runs the program on a prepared machine until it ends, then the exit-handler
// chain; returns the exit code.
ExitCode RunUntilEnd(Program& program);
// Runs once on every end: graphics closed, farewell line, the machine restored.
void exitHandler(Program& program);

}  // namespace kv
