// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The recorder that keeps the history in a key-value store (the browser's local
// storage): one entry per exercise, written anew with every judged line, so that
// a closed tab keeps every line up to that moment. When the store refuses an
// entry or a read (it is full, or switched off), that is said once on the
// message stream and the trainer goes on without recording.

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "browser/key_value_store.h"
#include "record/exercise_recorder.h"
#include "report/stored_records.h"

namespace kv {

// The names of the history's entries in the store; the store may hold others.
inline constexpr std::string_view kExerciseKeyPrefix = "kvadrum2.exercise.";
// The pupil when the page names none.
inline constexpr std::string_view kDefaultPupil = "Schüler";

using StoreClock = std::function<std::time_t()>;

class StoreRecorder final : public ExerciseRecorder {
 public:
  StoreRecorder(KeyValueStore& store, std::string pupil, StoreClock now, std::ostream& messages);

  void BeginExercise(const ExerciseSettings& settings) override;
  void RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) override;
  void EndExercise(const ExerciseTally& tally, ExerciseEnding ending) override;
  [[nodiscard]] bool ExerciseOpen() const override { return open_.has_value(); }

 private:
  void Write();
  void Fail();

  KeyValueStore& store_;
  std::string pupil_;
  StoreClock now_;
  std::ostream& messages_;
  bool failed_ = false;
  std::string key_;
  std::optional<StoredExercise> open_;  // the exercise being recorded
};

// Exercises left unfinished by an earlier page (a closed tab, a reload) are
// marked as cut short. The store cannot tell them from one that a page open at
// the same time is still recording; that page writes its exercise as open again
// with its next line.
void MarkCutShortExercises(KeyValueStore& store);

// The recorder for `pupil` (empty: kDefaultPupil), after marking what an earlier
// page left unfinished.
// An exercise's start is read from the clock that the time of day on the
// screen reads (std::time reads a coarser one, which at the turn of a second
// can still give the second before).
std::shared_ptr<ExerciseRecorder> OpenStoreRecorder(
    KeyValueStore& store, const std::string& pupil, std::ostream& messages, StoreClock now = [] {
      return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    });

}  // namespace kv
