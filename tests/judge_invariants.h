#pragma once
// The promises of the judge that hold for every typed line and every expected
// answer, checked by the robustness test and the fuzz target alike.

#include <string>

#include "answer/judge.h"
#include "answer/judge_status.h"
#include "app/program_state.h"
#include "exercise/term_text.h"
#include "screen/screen_metrics.h"
#include "ui/colour_scheme.h"

namespace kv::testing {

inline uint8_t SchemeColourOf(JudgeStatus status, const ProgramState& state,
                              const ScreenMetrics& metrics) {
  switch (status) {
    case JudgeStatus::Accepted:
      return ColourScheme::Yellow(state, metrics);
    case JudgeStatus::NotOrdered:
      return ColourScheme::Green(state, metrics);
    default:
      return ColourScheme::LightRed(state, metrics);
  }
}

// Judges `typed` against the expected answer on sheet line state.currentLine
// and returns the first broken promise, or an empty text when all hold. The
// judgement is left in state. The compacted line is judged a second time: blanks
// never change a verdict.
inline std::string JudgeAndCheck(ProgramState& state, const ScreenMetrics& metrics,
                                 const TermText& typed) {
  static const TermText kOldMark = MakeTermText("\x01old mark");
  const TermText& expected = Line(state.sheet, state.currentLine).expected;
  const bool untyped = typed.chars == std::string(22, ' ');
  std::string compacted = typed.chars;
  std::erase(compacted, ' ');

  state.inputLine = typed;
  state.judgeMarkedLine = kOldMark;
  JudgeAnswer(state, metrics, state.lineCorrect, state.judgeMarkedLine);

  const JudgeStatus status = state.judgeStatus;
  if (status != JudgeStatus::Accepted && status != JudgeStatus::NotOrdered &&
      status != JudgeStatus::NotAccepted) {
    return "verdict outside the three codes";
  }
  if (status == JudgeStatus::Accepted && !state.lineCorrect) return "accepted but not correct";
  if (status == JudgeStatus::NotAccepted && state.lineCorrect) return "correct but not accepted";
  if (state.verdictColour != SchemeColourOf(status, state, metrics)) return "wrong verdict colour";

  if (untyped) {
    if (status != JudgeStatus::NotAccepted) return "untyped line not rejected";
    if (!state.judgeMarkedLine.chars.empty()) return "untyped line has a marked beginning";
    if (state.inputLine != typed) return "untyped line was changed";
    return {};
  }

  if (state.inputLine.chars != compacted) return "typed line not compacted";
  if (state.expectedAnswer != expected) return "expected answer not copied";
  if (status == JudgeStatus::Accepted) {
    if (state.judgeMarkedLine != kOldMark) return "marked line written for an accepted line";
  } else if (!compacted.starts_with(state.judgeMarkedLine.chars)) {
    return "marked line is not a beginning of the typed line";
  }
  if ((compacted == expected.chars || compacted == "+" + expected.chars) &&
      status != JudgeStatus::Accepted) {
    return "exact copy of the expected answer not accepted";
  }

  const bool lineCorrect = state.lineCorrect;
  const TermText marked = state.judgeMarkedLine;
  state.inputLine = MakeTermText(compacted);
  state.judgeMarkedLine = kOldMark;
  JudgeAnswer(state, metrics, state.lineCorrect, state.judgeMarkedLine);
  if (state.judgeStatus != status || state.lineCorrect != lineCorrect ||
      state.judgeMarkedLine != marked) {
    return "blanks changed the verdict";
  }
  return {};
}

}  // namespace kv::testing
