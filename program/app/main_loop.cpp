// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "app/exercise_flow.h"
#include "app/program_run.h"
#include "app/recording.h"
#include "app/results.h"
#include "budget/time_budget.h"
#include "screen/exercise_screen.h"
#include "services/services.h"
#include "state/program.h"
#include "term/answer_length.h"
#include "ui/menu.h"
#include "ui/title_screen.h"
#include "ui/tunes.h"

namespace kv {

void RunMainLoop(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;

  PlayBeepAlways(program.platform, kStartClick);

  ClrScr(p);

  const TimeOfDay now = GetTime(p);
  // A seed from the options takes the place of the clock, so the same seed starts the same random
  // sequence.
  s.random.Seed(program.options.seed.value_or(
      SeedFromTimeOfDay(now.hours, now.minutes, now.seconds, now.hundredths)));

  s.flow.sheetBuilding = false;
  s.flow.titleShowing = true;
  TitleScreen(program);
  s.flow.titleShowing = false;

  // Drops keys pressed during the title so that they do not reach the menu.
  FlushKeyboard(program.platform);

  s.flow.quitRequested = false;
  // One round is menu, exercise and results; ShowResults sets quitRequested when ESC is pressed.
  while (!s.flow.quitRequested) {
    RunMenuLoop(program);
    OpenExerciseScreen(program);
    s.line.inputLine = MakeTermText(std::string(kAnswerLength, ' '));
    DrawStatusLine(program);
    s.tally.linesAccepted = 0;
    s.tally.linesAttempted = 0;
    // Elapsed time is lastTick minus exerciseStart, so both are set afresh for each exercise. The
    // counters must be zero before RecordExerciseStart and RunExercise begin.
    s.tempo.lastTick = TimeOfDaySeconds(p);
    s.tempo.exerciseStart = TimeOfDaySeconds(p);
    RecordExerciseStart(program);
    RunExercise(program);
    RecordExerciseEnd(program);
    CloseGraphics(program);
    ShowResults(program);
  }
}

}  // namespace kv
