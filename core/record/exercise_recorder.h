// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Where the program hands what it records: the start of an exercise, every judged
// line, the end. The program keeps no history itself; NoHistory records nothing,
// which is what the trainer does without a history file.

#include "object/interface.h"
#include "record/exercise_records.h"

namespace kv {

class ExerciseRecorder : public Interface {
 public:
  virtual void BeginExercise(const ExerciseSettings& settings) = 0;
  // Both only while an exercise is open; ignored otherwise. The tally is the
  // exercise's with this attempt counted.
  virtual void RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) = 0;
  virtual void EndExercise(const ExerciseTally& tally, ExerciseEnding ending) = 0;
  // Whether an exercise was begun and not yet ended.
  [[nodiscard]] virtual bool ExerciseOpen() const = 0;
  // Whether the mistakes of a line not accepted are kept; when they are not,
  // the line flow need not look for them.
  [[nodiscard]] virtual bool KeepsMistakes() const { return true; }
};

class NoHistory final : public ExerciseRecorder {
 public:
  void BeginExercise(const ExerciseSettings& /*settings*/) override {}
  void RecordAttempt(const LineAttempt& /*attempt*/, const ExerciseTally& /*tally*/) override {}
  void EndExercise(const ExerciseTally& /*tally*/, ExerciseEnding /*ending*/) override {}
  [[nodiscard]] bool ExerciseOpen() const override { return false; }
  [[nodiscard]] bool KeepsMistakes() const override { return false; }
};

}  // namespace kv
