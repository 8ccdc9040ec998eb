// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// ProgramState: the one program-wide record through which all parts of the
// program share settings, flags, the sheet, counters, time and tempo values. It
// is made of named parts, so that a procedure that works on one of them can
// take that part alone.

#include <cstdint>
#include <string>

#include "answer/judge_status.h"
#include "exercise/exercise_sheet.h"
#include "exercise/random.h"
#include "exercise/term_text.h"
#include "graphics/graphics_kernel.h"
#include "run/machine.h"

namespace kv {

// What the pupil chose; they last from one exercise to the next.
struct Settings {
  char level = '1';              // the training area, '1'..'7' ('1', '2' monomials)
  char difficulty = '1';         // '1'..'5', which belongs to the area
  bool soundOn = true;           // tunes and beeps are played
  bool middleTermSecond = true;  // the solution shown as a²+2ab+b², else a²+b²+2ab
};

// Where the run is: what ends the main loop or the exercise, and which screen
// or step is under way.
struct FlowFlags {
  bool quitRequested = false;    // ends the main loop
  bool abortRequested = false;   // ends the exercise; its results follow
  bool topTempoReached = false;  // tempo level 6: ends the exercise
  bool graphicsOpen = false;
  bool titleShowing = false;
  bool sheetBuilding = false;  // a new sheet is being built and drawn
};

// The sheet, the line being answered and the judge's last verdict on it.
struct LineState {
  ExerciseSheet sheet;
  uint8_t lineCount = 0;
  uint8_t currentLine = 0;
  TermText inputLine;
  TermText judgeMarkedLine;
  bool lineCorrect = false;
  JudgeStatus judgeStatus = JudgeStatus::None;
  uint8_t verdictColour = 0;
  bool helpUsed = false;
  bool splitFailed = false;
  // The time of day (with hundredths) at which the attempt began, for the history.
  double attemptStart = 0.0;
};

// The counts of one exercise; sheetNumber numbers its sheets for the history.
struct Tally {
  int16_t linesAccepted = 0;
  int16_t linesAttempted = 0;
  int sheetNumber = 0;
};

// What the tempo tick last drew in the right-hand column (the gauge bar and the
// tempo number) and the drawing state it left, so that a tick that would draw
// the same pixels again leaves them alone.
struct GaugePanelShown {
  bool valid = false;
  int16_t gaugeValue = 0;
  uint8_t tempoLevel = 0;
  uint8_t tempoColour = 0;
  DrawingState leftBehind;
};

// The exercise's time, its tempo level and the gauge that raises and lowers it.
// Times are seconds since midnight; the gauge's values are pixels.
struct TempoState {
  double exerciseStart = 0.0;  // the exercise screen became ready
  double lastTick = 0.0;       // the last tick below the top tempo; the results' end
  uint8_t tempoLevel = 0;      // 1..6, 6 the top tempo
  uint8_t tempoStep = 0;       // what a full or empty gauge changes the level by
  double gaugeStart = 0.0;     // the gauge's last restart
  int16_t gaugeHalf = 0;       // the gauge after a restart: half its height
  int16_t gaugeTimePart = 0;   // gaugeHalf less what drained since gaugeStart
  int16_t gaugeCredit = 0;     // credits less penalties since the restart
  int16_t gaugeValue = 0;      // the filled height: time part and credit
  uint8_t gaugeBonus = 0;      // one accepted line's credit, by screen class
  double gaugeRateBase = 0.0;  // drain per second and level, by screen class
  double gaugeRate = 0.0;      // the drain the tick uses
  int16_t penaltyFactor = 0;   // gaugeBonus times it is a rejected verdict's penalty
  GaugePanelShown gaugePanel;
};

// What the program found on the machine at start and gives back at its end.
struct SavedMachineState {
  ExitHandler savedExitHandler;
  InterruptVector savedPrintScreenVector;
  uint8_t savedTextColour = 0;
  uint8_t savedCursorStart = 0;
  uint8_t savedCursorEnd = 0;
};

// The standard drawing colour, and the program's first parameter after the
// options were taken out, which may be the monochrome word.
struct DisplayState {
  uint8_t foreColour = 0;
  std::string firstParameter;
};

struct ProgramState {
  Settings settings;
  FlowFlags flow;
  LineState line;
  Tally tally;
  TempoState tempo;
  SavedMachineState saved;
  DisplayState display;
  // The one random generator, seeded once per run by the main loop.
  RandomGenerator random;
};

}  // namespace kv
