// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "editor/judge_answer.h"

#include "answer/judge.h"
#include "state/program.h"
#include "ui/colour_scheme.h"

namespace kv {
namespace {

// Hands the typed line to Judge and spreads the resulting verdict over the line's record and the
// two reference parameters. The colour follows from the status alone: every status but Accepted
// and NotOrdered gives light red.
uint8_t VerdictColour(const Program& program, JudgeStatus status) {
  switch (status) {
    case JudgeStatus::Accepted:
      return ColourScheme::Yellow(program.state.display, program.metrics);
    case JudgeStatus::NotOrdered:
      return ColourScheme::Green(program.state.display, program.metrics);
    default:
      return ColourScheme::LightRed(program.state.display, program.metrics);
  }
}

}  // namespace

void JudgeAnswer(Program& program, bool& lineCorrect, TermText& markedLine) {
  ProgramState& s = program.state;
  const TermText& expected = Line(s.line.sheet, s.line.currentLine).expected;
  const Verdict verdict = Judge(s.line.inputLine, expected, s.settings.level);

  s.line.inputLine = verdict.compactedLine;
  // An untyped verdict leaves splitFailed alone, so the value from a split made earlier, as in
  // ShownSolution, is kept.
  if (!verdict.untyped) s.line.splitFailed = verdict.expectedSplitFailed;
  s.line.judgeStatus = verdict.status;
  s.line.verdictColour = VerdictColour(program, verdict.status);
  lineCorrect = verdict.lineCorrect;
  // Without a mark the caller's markedLine keeps its old content.
  if (verdict.marked) markedLine = verdict.markedLine;
}

}  // namespace kv
