// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The judge: compares a typed line with the expected answer of its sheet line and
// gives the verdict and the longest correct beginning of the line. A function of
// its inputs alone; the program shows what it returns.

#include "answer/judge_status.h"
#include "exercise/term_text.h"

namespace kv {

struct Verdict {
  JudgeStatus status = JudgeStatus::NotAccepted;
  // The line as typed is right (accepted, or right with the double product first).
  bool lineCorrect = false;
  // Whether markedLine holds the matched beginning: every verdict but an accepted
  // right line; the line flow keeps the previous marked line otherwise.
  bool marked = false;
  TermText markedLine;
  // Nothing was typed (22 blanks): judged without looking at the expected answer.
  bool untyped = false;
  // The typed line with its blanks removed (untouched when untyped).
  TermText compactedLine;
  // The expected answer could not be cut into three summands.
  bool expectedSplitFailed = false;
};

// Judges `typed` (the editor's 22 positions padded with blanks, or the solution
// text) against `expected` in training area `level` ('1', '2' monomials; '3'..'7'
// binomials). Both standard orders of a squared binomial are admitted whatever
// the order setting of the menu: that setting decides only how the solution is
// written.
Verdict Judge(const TermText& typed, const TermText& expected, char level);

}  // namespace kv
