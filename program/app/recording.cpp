// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "app/recording.h"

#include <cmath>

#include "answer/diagnosis.h"
#include "app/results.h"
#include "editor/shown_solution.h"
#include "exercise/worksheet.h"
#include "state/program.h"
#include "tempo/time_budget.h"

namespace kv {
namespace {

// Seconds since midnight including hundredths: 1:02:03.50 gives 3723.5.
double PreciseTimeOfDay(Platform& p) {
  const TimeOfDay t = GetTime(p);
  return t.hours * 3600.0 + t.minutes * 60.0 + t.seconds + t.hundredths / 100.0;
}

// The order decides: once help was used the verdict is SolutionShown, even if the line was then
// typed correctly, and NotOrdered is tested before lineCorrect can count.
LineVerdict VerdictOf(const LineState& line) {
  if (line.helpUsed) return LineVerdict::SolutionShown;
  if (line.judgeStatus == JudgeStatus::NotOrdered) return LineVerdict::NotOrdered;
  if (line.lineCorrect && line.judgeStatus == JudgeStatus::Accepted) return LineVerdict::Accepted;
  return LineVerdict::NotAccepted;
}

// The accepted count is a parameter because a line just judged may not be in the state's tally
// yet. The time runs to the last tick, not to now, and is cut to whole seconds as on the results
// screen.
ExerciseTally TallyOf(const ProgramState& s, int accepted) {
  ExerciseTally tally;
  tally.seconds =
      static_cast<int>(std::trunc(SecondsBetween(s.tempo.exerciseStart, s.tempo.lastTick)));
  tally.tempoLevel = s.tempo.tempoLevel;
  tally.linesAttempted = s.tally.linesAttempted;
  tally.linesAccepted = accepted;
  tally.sharePercent = ResultsPercentage(accepted, s.tally.linesAttempted);
  return tally;
}

ExerciseEnding EndingOf(EndKind kind) {
  switch (kind) {
    case EndKind::WindowClosed:
    case EndKind::DisplayLost:
      return ExerciseEnding::WindowClosed;
    case EndKind::Signal:
      return ExerciseEnding::Signal;
    case EndKind::Chosen:
      return ExerciseEnding::Aborted;
    case EndKind::StartupFailure:
    case EndKind::RuntimeFault:
    case EndKind::ScriptError:
    case EndKind::OutputLost:
      return ExerciseEnding::Fault;
  }
  // Reached by a kind that no case above names; it is recorded as a fault.
  return ExerciseEnding::Fault;
}

}  // namespace

void RecordExerciseStart(Program& program) {
  ProgramState& s = program.state;
  // RunExercise raises this before each sheet, so sheets are numbered from 1 in every exercise.
  s.tally.sheetNumber = 0;
  program.options.recorder->BeginExercise(
      {s.settings.level, s.settings.middleTermSecond, s.settings.soundOn});
}

void NoteAttemptStart(Program& program) {
  program.state.line.attemptStart = PreciseTimeOfDay(program.platform);
}

// Runs between JudgeAnswer and ShowVerdict: the verdict is already set and the attempt counted,
// but an acceptance is not.
void RecordJudgedLine(Program& program, int line, const Diagnosis& diagnosis) {
  ProgramState& s = program.state;
  const SheetLine& sheetLine = Line(s.line.sheet, line);
  LineAttempt attempt;
  attempt.sheet = s.tally.sheetNumber;
  attempt.line = line;
  attempt.task = SuperscriptText(sheetLine.task);
  attempt.answer = SuperscriptText(s.line.inputLine);
  bool splitFailed = false;
  attempt.solution = SuperscriptText(ShownSolution(sheetLine.expected, s.settings.level,
                                                   s.settings.middleTermSecond, splitFailed));
  attempt.verdict = VerdictOf(s.line);
  // The clock counts hundredths.
  attempt.seconds =
      std::round(SecondsBetween(s.line.attemptStart, PreciseTimeOfDay(program.platform)) * 100.0) /
      100.0;
  attempt.tempoLevel = s.tempo.tempoLevel;
  // For other verdicts the mistake fields keep their defaults.
  if (attempt.verdict == LineVerdict::NotAccepted) {
    attempt.mistake = diagnosis.first;
    attempt.secondMistake = diagnosis.second;
  }
  // The line flow counts an accepted line after this; a shown solution was taken
  // off the count already and comes back with the acceptance.
  const bool counted = s.line.lineCorrect && s.line.judgeStatus == JudgeStatus::Accepted;
  // With 3 lines accepted so far and this one accepted as the fifth attempt, the tally passed on
  // is 4 of 5, or 80 percent.
  program.options.recorder->RecordAttempt(attempt,
                                          TallyOf(s, s.tally.linesAccepted + (counted ? 1 : 0)));
}

void RecordExerciseEnd(Program& program) {
  const ProgramState& s = program.state;
  // RunExercise returns only after an abort or the top tempo, so anything below level 6 counts as
  // aborted.
  const ExerciseEnding ending =
      s.tempo.tempoLevel == 6 ? ExerciseEnding::TopTempo : ExerciseEnding::Aborted;
  program.options.recorder->EndExercise(TallyOf(s, s.tally.linesAccepted), ending);
}

void RecordExerciseCutOff(Program& program, EndKind kind) {
  ExerciseRecorder& recorder = *program.options.recorder;
  // Without an open exercise there is nothing to close, so the end of the program adds no record.
  if (!recorder.ExerciseOpen()) return;
  recorder.EndExercise(TallyOf(program.state, program.state.tally.linesAccepted), EndingOf(kind));
}

}  // namespace kv
