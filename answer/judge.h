#pragma once
// The judge: compares the typed line with the expected answer of the current
// sheet line and gives the verdict, its colour and the longest correct
// beginning of the line.

#include "exercise/term_text.h"

namespace kv {

struct ProgramState;
struct ScreenMetrics;

// Judges state.inputLine against the expected answer of sheet line
// state.currentLine (which must be 1..5). Compacts state.inputLine (blanks out),
// copies the expected answer to state.expectedAnswer, sets state.judgeStatus and
// state.verdictColour (from the colour scheme, hence the metrics) and leaves
// state.splitFailed as the split of the expected answer set it.
//
// lineCorrect becomes true when the line as typed is right; markedLine receives
// the matched beginning unless the line was accepted, in which case it keeps its
// contents. The line flow passes state.lineCorrect and state.judgeMarkedLine.
void JudgeAnswer(ProgramState& state, const ScreenMetrics& metrics, bool& lineCorrect,
                 TermText& markedLine);

}  // namespace kv
