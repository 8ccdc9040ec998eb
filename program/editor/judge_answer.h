// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The line flow's call of the judge: judges the typed line of the current sheet
// line and keeps the verdict, its colour and the marked beginning in the record.

#include "exercise/term_text.h"

namespace kv {

struct Program;

// Judges the typed line (state.line.inputLine) against the expected answer of
// sheet line state.line.currentLine (1..5). Compacts the typed line (blanks
// out), sets the line's judgeStatus and verdictColour and leaves its
// splitFailed as the split of the expected answer set it. lineCorrect becomes true when the line as
// typed is right; markedLine receives the matched beginning unless the line was accepted.
void JudgeAnswer(Program& program, bool& lineCorrect, TermText& markedLine);

}  // namespace kv
