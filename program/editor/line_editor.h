// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The line editor: takes one answer on the exercise screen, key by key, while
// the time budget keeps ticking.

#include <array>
#include <cstdint>

#include "exercise/term_text.h"
#include "term/answer_length.h"

namespace kv {

struct Program;

// The state of one call of the editor.
struct AnswerEdit {
  int row = 1;  // the sheet line being answered
  int8_t cursor = 1;
  uint8_t key = ' ';
  bool enterPressed = false;
  bool caretTyped = false;                                 // a ^ waits for its exponent digit
  std::array<uint8_t, kAnswerLength + 1> previousChars{};  // 1-based
};

// Returns after Enter or F1 with the answer, with abort set after a confirmed
// Esc, or with topTempoReached set by a tick while the pupil thinks.
void EditAnswerLine(Program& program, TermText& answer, bool& abort, int row);
// The left arrow: removes the character before the cursor.
void DeleteBackwards(Program& program, AnswerEdit& edit, TermText& answer);
// F1: the expected answer of the current line, in the order of the setting, at a cost.
void ShowSolution(Program& program, AnswerEdit& edit, TermText& answer);

}  // namespace kv
