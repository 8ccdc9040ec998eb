// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "app/exercise_flow.h"

#include "app/celebration.h"
#include "app/mistake_hint.h"
#include "app/recording.h"
#include "budget/time_budget.h"
#include "colour/palette.h"
#include "editor/judge_answer.h"
#include "editor/line_editor.h"
#include "screen/answer_text.h"
#include "screen/face.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/sheet_builder.h"
#include "screen/term_drawing.h"
#include "state/program.h"
#include "ui/tunes.h"

namespace kv {
namespace {

// The same text at x, x + 1 and x + 2.
void DrawBold(Program& program, int line, const TermText& text, uint8_t colour) {
  // Three copies one step apart thicken the strokes, so taking the text away needs the same three
  // draws in black.
  for (int i = 0; i < 3; ++i) DrawAnswerText(program, line, i, text, colour);
}

void DrawLineFace(Program& program, int line) {
  const ScreenPoint centre = FaceCentre(program.metrics, line);
  ReplaceFace(program, centre.x, centre.y);
}

// Shows the judged answer in place of the typed one. An accepted line is redrawn in white and
// counted here; a rejected one gets the judge's marked text in white over the answer in the
// verdict colour. The count changes only after RecordJudgedLine has run, which is why that
// function adds the line itself.
void ShowVerdict(Program& program, int line, bool accepted) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  if (accepted) {
    ClearFinishedLine(program.platform, program.metrics, line);
    DrawUnderline(program.platform, program.metrics, line, kBlack);
    DrawAnswerText(program, line, 0, s.line.inputLine, kWhite);
    SetFillStyle(p, kSolidFill, kBlack);
    s.tally.linesAccepted = static_cast<int16_t>(s.tally.linesAccepted + 1);
    return;
  }
  const uint8_t colour = GetColor(p);
  DrawBold(program, line, s.line.inputLine, s.line.verdictColour);
  DrawBold(program, line, s.line.judgeMarkedLine, kWhite);
  SetColor(p, colour);
}

// The attempts at the current line; returns the line of the last attempt.
int AttemptLine(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  int line = s.line.currentLine;
  do {
    // Kept apart from currentLine because AcceptLine moves that on, while the caller still needs
    // the line just worked on.
    line = s.line.currentLine;
    if (line > 1) DrawUnderline(program.platform, program.metrics, line, kBlack);
    NoteAttemptStart(program);
    EditAnswerLine(program, s.line.inputLine, s.flow.abortRequested, line);
    // An abort or the top tempo during editing leaves before the attempt is counted, judged or
    // recorded.
    if (s.flow.abortRequested || s.flow.topTempoReached) return line;
    s.tally.linesAttempted = static_cast<int16_t>(s.tally.linesAttempted + 1);
    JudgeAnswer(program, s.line.lineCorrect, s.line.judgeMarkedLine);
    const Diagnosis diagnosis = DiagnoseJudgedLine(program, line);
    RecordJudgedLine(program, line, diagnosis);
    s.flow.sheetBuilding = false;
    DrawLineFace(program, line);
    ClearAnswerArea(program.platform, program.metrics, line);
    SetColor(p, kWhite);

    // A line that is lineCorrect but NotOrdered is not accepted: it gets the message below and
    // ends this loop, but currentLine stays, so RunExercise calls for the same line again.
    const bool accepted = s.line.lineCorrect && s.line.judgeStatus == JudgeStatus::Accepted;
    ShowVerdict(program, line, accepted);
    if (accepted) {
      AcceptLine(program);
    } else {
      TempoTick(program, -1);
      Delay(p, 2000);
      const uint8_t colour = GetColor(p);
      // Takes the answer away before the verdict message is drawn in the same place.
      DrawBold(program, line, s.line.inputLine, kBlack);
      SetColor(p, colour);
    }
    if (!s.line.lineCorrect || s.line.judgeStatus == JudgeStatus::NotOrdered) {
      const uint8_t colour = GetColor(p);
      const bool notOrdered = s.line.judgeStatus == JudgeStatus::NotOrdered;
      DrawBold(program, line, MakeTermText(notOrdered ? kNotOrderedMessage : kNotAcceptedMessage),
               s.line.verdictColour);
      const bool hinted = ShowMistakeHint(program, diagnosis);
      Delay(p, 1000);
      if (hinted) RestoreStatusLine(program);
      SetColor(p, colour);
    }
  } while (!s.line.lineCorrect && !s.flow.abortRequested && !s.flow.topTempoReached);
  return line;
}

}  // namespace

// Each pass builds one sheet and works through it until AcceptLine has moved currentLine past the
// last line. The sheet number starts from the 0 set by RecordExerciseStart, so the first sheet is
// 1.
void RunExercise(Program& program) {
  ProgramState& s = program.state;
  while (!s.flow.abortRequested && !s.flow.topTempoReached) {
    s.line.currentLine = 1;
    s.flow.sheetBuilding = true;
    ++s.tally.sheetNumber;
    BuildSheet(program);
    s.flow.sheetBuilding = false;
    while (s.line.currentLine != s.line.lineCount + 1 && !s.flow.abortRequested &&
           !s.flow.topTempoReached) {
      DrawUnderline(program.platform, program.metrics, AttemptLine(program), kBlack);
    }
    if (s.tempo.tempoLevel == 6) CelebrateTopTempo(program);
  }
}

void AcceptLine(Program& program) {
  ProgramState& s = program.state;
  s.line.currentLine = static_cast<uint8_t>(s.line.currentLine + 1);
  if (s.line.helpUsed) {
    SweepTune(program.platform, program.state.settings, 1);
    // currentLine has already moved on, so with five lines the value 6 means the last one was just
    // finished; the extra pause comes only there, after the tune for a line solved with help.
    if (s.line.currentLine == s.line.lineCount + 1) Delay(program.platform, 1000);
  }
  TempoTick(program, +1);
}

}  // namespace kv
