// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Two recorders fed the same exercises and judged lines, one after the other: the
// page's own history beside the learning platform's.

#include <memory>

#include "record/exercise_recorder.h"

namespace kv {

class BothRecorders final : public ExerciseRecorder {
 public:
  BothRecorders(std::shared_ptr<ExerciseRecorder> first, std::shared_ptr<ExerciseRecorder> second)
      : first_(std::move(first)), second_(std::move(second)) {}

  void BeginExercise(const ExerciseSettings& settings) override {
    first_->BeginExercise(settings);
    second_->BeginExercise(settings);
  }
  void RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) override {
    first_->RecordAttempt(attempt, tally);
    second_->RecordAttempt(attempt, tally);
  }
  void EndExercise(const ExerciseTally& tally, ExerciseEnding ending) override {
    first_->EndExercise(tally, ending);
    second_->EndExercise(tally, ending);
  }
  // Open while either still holds the exercise (one may have stopped recording).
  [[nodiscard]] bool ExerciseOpen() const override {
    return first_->ExerciseOpen() || second_->ExerciseOpen();
  }
  [[nodiscard]] bool KeepsMistakes() const override {
    return first_->KeepsMistakes() || second_->KeepsMistakes();
  }

 private:
  std::shared_ptr<ExerciseRecorder> first_;
  std::shared_ptr<ExerciseRecorder> second_;
};

}  // namespace kv
