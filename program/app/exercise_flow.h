// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once

namespace kv {

struct Program;

inline constexpr char kNotOrderedMessage[] = "nicht geordnet";
inline constexpr char kNotAcceptedMessage[] = "nicht akzeptiert";

// Sheets of five lines until the pupil aborts or reaches the top tempo.
void RunExercise(Program& program);
// The step after an accepted answer.
void AcceptLine(Program& program);

}  // namespace kv
