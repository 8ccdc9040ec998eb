// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// ProgramState: the one program-wide record through which all parts of the
// program share settings, flags, the sheet, counters, time and tempo values.

#include <cstdint>
#include <string>

#include "answer/judge_status.h"
#include "exercise/exercise_sheet.h"
#include "exercise/random.h"
#include "exercise/term_text.h"
#include "graphics/graphics_kernel.h"
#include "run/machine.h"

namespace kv {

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

struct ProgramState {
  // Settings.
  char level = '1';
  char difficulty = '1';
  bool soundOn = true;
  bool middleTermSecond = true;

  // Flow flags.
  bool quitRequested = false;
  bool abortRequested = false;
  bool topTempoReached = false;
  bool graphicsOpen = false;
  bool titleShowing = false;
  bool sheetBuilding = false;

  // Line and verdict state.
  ExerciseSheet sheet;
  uint8_t lineCount = 0;
  uint8_t currentLine = 0;
  TermText inputLine;
  TermText judgeMarkedLine;
  bool lineCorrect = false;
  JudgeStatus judgeStatus = JudgeStatus::None;
  uint8_t verdictColour = 0;
  bool helpUsed = false;
  TermText expectedAnswer;
  bool splitFailed = false;

  // Counters.
  int16_t linesAccepted = 0;
  int16_t linesAttempted = 0;

  // Time and tempo.
  double exerciseStart = 0.0;
  double lastTick = 0.0;
  uint8_t tempoLevel = 0;
  uint8_t tempoStep = 0;
  double gaugeStart = 0.0;
  int16_t gaugeHalf = 0;
  int16_t gaugeTimePart = 0;
  int16_t gaugeCredit = 0;
  int16_t gaugeValue = 0;
  uint8_t gaugeBonus = 0;
  double gaugeRateBase = 0.0;
  double gaugeRate = 0.0;
  int16_t penaltyFactor = 0;
  GaugePanelShown gaugePanel;

  // For the history: the sheets of the exercise so far, and the time of day
  // (with hundredths) at which the current attempt at a line began.
  int sheetNumber = 0;
  double attemptStart = 0.0;

  // Display and saved platform state.
  uint8_t foreColour = 0;
  uint8_t screenClass = 0;
  ExitHandler savedExitHandler;
  InterruptVector savedPrintScreenVector;
  uint8_t savedTextColour = 0;
  uint8_t savedCursorStart = 0;
  uint8_t savedCursorEnd = 0;

  // The program's parameters after the options were taken out; the first one may
  // be the monochrome word.
  std::string firstParameter;

  // The one random generator, seeded once per run by the main loop.
  RandomGenerator random;
};

}  // namespace kv
