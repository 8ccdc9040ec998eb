// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The promises of the judge that hold for every typed line and every expected
// answer, checked by the robustness test and the fuzz target alike.

#include <string>

#include "answer/judge.h"
#include "answer/judge_status.h"
#include "exercise/term_text.h"

namespace kv::testing {

// Judges `typed` against `expected` in area `level` and returns the first broken
// promise, or an empty text when all hold; the verdict is left in `verdict`. The
// compacted line is judged a second time: blanks never change a verdict.
inline std::string JudgeAndCheck(char level, const TermText& expected, const TermText& typed,
                                 Verdict& verdict) {
  const bool untyped = typed.chars == std::string(22, ' ');
  std::string compacted = typed.chars;
  std::erase(compacted, ' ');

  verdict = Judge(typed, expected, level);
  const JudgeStatus status = verdict.status;
  if (status != JudgeStatus::Accepted && status != JudgeStatus::NotOrdered &&
      status != JudgeStatus::NotAccepted) {
    return "verdict outside the three codes";
  }
  if (status == JudgeStatus::Accepted && !verdict.lineCorrect) return "accepted but not correct";
  if (status == JudgeStatus::NotAccepted && verdict.lineCorrect) return "correct but not accepted";
  if (verdict.untyped != untyped) return "untyped line not told apart";

  if (untyped) {
    if (status != JudgeStatus::NotAccepted) return "untyped line not rejected";
    if (!verdict.marked || !verdict.markedLine.chars.empty()) {
      return "untyped line has a marked beginning";
    }
    if (verdict.compactedLine != typed) return "untyped line was changed";
    return {};
  }

  if (verdict.compactedLine.chars != compacted) return "typed line not compacted";
  if (status == JudgeStatus::Accepted) {
    if (verdict.marked) return "marked line written for an accepted line";
  } else if (!verdict.marked) {
    return "no marked line for a line that was not accepted";
  } else if (!compacted.starts_with(verdict.markedLine.chars)) {
    return "marked line is not a beginning of the typed line";
  }
  if ((compacted == expected.chars || compacted == "+" + expected.chars) &&
      status != JudgeStatus::Accepted) {
    return "exact copy of the expected answer not accepted";
  }

  const Verdict again = Judge(MakeTermText(compacted), expected, level);
  if (again.status != status || again.lineCorrect != verdict.lineCorrect ||
      again.marked != verdict.marked || again.markedLine != verdict.markedLine) {
    return "blanks changed the verdict";
  }
  return {};
}

}  // namespace kv::testing
