// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A recorder that keeps what the program hands it of every judged line, and
// says whether it keeps the mistakes of wrong lines as asked.

#include <vector>

#include "record/exercise_recorder.h"

namespace kv::test {

class LineCatcher final : public ExerciseRecorder {
 public:
  explicit LineCatcher(bool keepsMistakes = true) : keepsMistakes_(keepsMistakes) {}

  void BeginExercise(const ExerciseSettings& /*settings*/) override { open = true; }
  void RecordAttempt(const LineAttempt& attempt, const ExerciseTally& /*tally*/) override {
    lines.push_back(attempt);
  }
  void EndExercise(const ExerciseTally& /*tally*/, ExerciseEnding /*ending*/) override {
    open = false;
  }
  [[nodiscard]] bool ExerciseOpen() const override { return open; }
  [[nodiscard]] bool KeepsMistakes() const override { return keepsMistakes_; }

  std::vector<LineAttempt> lines;
  bool open = false;

 private:
  bool keepsMistakes_;
};

}  // namespace kv::test
