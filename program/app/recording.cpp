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

double PreciseTimeOfDay(Platform& p) {
  const TimeOfDay t = GetTime(p);
  return t.hours * 3600.0 + t.minutes * 60.0 + t.seconds + t.hundredths / 100.0;
}

LineVerdict VerdictOf(const ProgramState& s) {
  if (s.helpUsed) return LineVerdict::SolutionShown;
  if (s.judgeStatus == JudgeStatus::NotOrdered) return LineVerdict::NotOrdered;
  if (s.lineCorrect && s.judgeStatus == JudgeStatus::Accepted) return LineVerdict::Accepted;
  return LineVerdict::NotAccepted;
}

ExerciseTally TallyOf(const ProgramState& s, int accepted) {
  ExerciseTally tally;
  tally.seconds = static_cast<int>(std::trunc(SecondsBetween(s.exerciseStart, s.lastTick)));
  tally.tempoLevel = s.tempoLevel;
  tally.linesAttempted = s.linesAttempted;
  tally.linesAccepted = accepted;
  tally.sharePercent = ResultsPercentage(accepted, s.linesAttempted);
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
  return ExerciseEnding::Fault;
}

}  // namespace

void RecordExerciseStart(Program& program) {
  ProgramState& s = program.state;
  s.sheetNumber = 0;
  program.options.recorder->BeginExercise({s.level, s.middleTermSecond, s.soundOn});
}

void NoteAttemptStart(Program& program) {
  program.state.attemptStart = PreciseTimeOfDay(program.platform);
}

void RecordJudgedLine(Program& program, int line, const Diagnosis& diagnosis) {
  ProgramState& s = program.state;
  const SheetLine& sheetLine = Line(s.sheet, line);
  LineAttempt attempt;
  attempt.sheet = s.sheetNumber;
  attempt.line = line;
  attempt.task = SuperscriptText(sheetLine.task);
  attempt.answer = SuperscriptText(s.inputLine);
  bool splitFailed = false;
  attempt.solution =
      SuperscriptText(ShownSolution(sheetLine.expected, s.level, s.middleTermSecond, splitFailed));
  attempt.verdict = VerdictOf(s);
  // The clock counts hundredths.
  attempt.seconds =
      std::round(SecondsBetween(s.attemptStart, PreciseTimeOfDay(program.platform)) * 100.0) /
      100.0;
  attempt.tempoLevel = s.tempoLevel;
  if (attempt.verdict == LineVerdict::NotAccepted) {
    attempt.mistake = diagnosis.first;
    attempt.secondMistake = diagnosis.second;
  }
  // The line flow counts an accepted line after this; a shown solution was taken
  // off the count already and comes back with the acceptance.
  const bool counted = s.lineCorrect && s.judgeStatus == JudgeStatus::Accepted;
  program.options.recorder->RecordAttempt(attempt, TallyOf(s, s.linesAccepted + (counted ? 1 : 0)));
}

void RecordExerciseEnd(Program& program) {
  const ProgramState& s = program.state;
  const ExerciseEnding ending =
      s.tempoLevel == 6 ? ExerciseEnding::TopTempo : ExerciseEnding::Aborted;
  program.options.recorder->EndExercise(TallyOf(s, s.linesAccepted), ending);
}

void RecordExerciseCutOff(Program& program, EndKind kind) {
  ExerciseRecorder& recorder = *program.options.recorder;
  if (!recorder.ExerciseOpen()) return;
  recorder.EndExercise(TallyOf(program.state, program.state.linesAccepted), EndingOf(kind));
}

}  // namespace kv
