// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
#include <cstdint>

namespace kv {

struct Program;

inline constexpr char kAbortQuestion[] =
    "Bitte Abbruch best\x84tigen (j/n):       <<<< ---- <<<< ---- <<<<";
inline constexpr char kAbortTrailClass1[] = " ---- <<<< ---- <<<< ---- <<<< ---- <<<<";
inline constexpr char kAbortTrailClass3[] = "          ---- <<<< ---- <<<<";

// Esc in the line editor: the question replaces the status line until J or N.
// J sets abort; N brings the status line back and lowers cursor by one.
void ConfirmExerciseAbort(Program& program, int8_t& cursor, bool& abort);

}  // namespace kv
