// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Every verdict said in words as it happens, for a screen reader: a recorder
// that hands the line, its verdict and the tempo level to `say` and passes
// everything on to the recorder it wraps.

#include <functional>
#include <memory>
#include <string>

#include "record/exercise_recorder.h"

namespace kv {

// "Zeile 2: (j−w)² = j²−2jw+w², akzeptiert. Tempostufe 3."
std::string SpokenVerdict(const LineAttempt& attempt);
// "Erfolgsbilanz: 3 von 4 Zeilen richtig, 75 %. Erreichte Tempostufe 2."
std::string SpokenBalance(const ExerciseTally& tally);

class SpokenVerdicts final : public ExerciseRecorder {
 public:
  SpokenVerdicts(std::shared_ptr<ExerciseRecorder> inner,
                 std::function<void(const std::string&)> say);

  void BeginExercise(const ExerciseSettings& settings) override;
  void RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) override;
  void EndExercise(const ExerciseTally& tally, ExerciseEnding ending) override;
  [[nodiscard]] bool ExerciseOpen() const override { return open_; }
  // What is said names no mistake.
  [[nodiscard]] bool KeepsMistakes() const override { return inner_->KeepsMistakes(); }

 private:
  std::shared_ptr<ExerciseRecorder> inner_;
  std::function<void(const std::string&)> say_;
  bool open_ = false;
};

}  // namespace kv
