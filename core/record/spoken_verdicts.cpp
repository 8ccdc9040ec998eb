// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "record/spoken_verdicts.h"

#include <utility>

#include "record/exercise_records.h"

namespace kv {
namespace {

// The minus of a term as the minus sign, which a screen reader says as "minus".
std::string WithMinusSigns(const std::string& term) {
  std::string out;
  for (const char c : term) {
    if (c == '-') {
      out += "\u2212";
    } else {
      out += c;
    }
  }
  return out;
}

// The report's name of the verdict; a line right but not ordered is said to be right.
std::string_view SpokenVerdictName(LineVerdict verdict) {
  return verdict == LineVerdict::NotOrdered ? "richtig, aber nicht geordnet"
                                            : Verdicts().Name(verdict);
}

}  // namespace

std::string SpokenVerdict(const LineAttempt& attempt) {
  return "Zeile " + std::to_string(attempt.line) + ": " + WithMinusSigns(attempt.task) + " = " +
         WithMinusSigns(attempt.answer) + ", " + std::string(SpokenVerdictName(attempt.verdict)) +
         ". Tempostufe " + std::to_string(attempt.tempoLevel) + ".";
}

std::string SpokenBalance(const ExerciseTally& tally) {
  return "Erfolgsbilanz: " + std::to_string(tally.linesAccepted) + " von " +
         std::to_string(tally.linesAttempted) + (tally.linesAttempted == 1 ? " Zeile" : " Zeilen") +
         " richtig, " + std::to_string(tally.sharePercent) + " %. Erreichte Tempostufe " +
         std::to_string(tally.tempoLevel) + ".";
}

SpokenVerdicts::SpokenVerdicts(std::shared_ptr<ExerciseRecorder> inner,
                               std::function<void(const std::string&)> say)
    : inner_(inner ? std::move(inner) : std::make_shared<NoHistory>()), say_(std::move(say)) {}

void SpokenVerdicts::BeginExercise(const ExerciseSettings& settings) {
  open_ = true;
  inner_->BeginExercise(settings);
}

void SpokenVerdicts::RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) {
  if (open_) say_(SpokenVerdict(attempt));
  inner_->RecordAttempt(attempt, tally);
}

void SpokenVerdicts::EndExercise(const ExerciseTally& tally, ExerciseEnding ending) {
  if (open_) say_(SpokenBalance(tally));
  open_ = false;
  inner_->EndExercise(tally, ending);
}

}  // namespace kv
