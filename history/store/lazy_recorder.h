// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The history open only once there is something to keep in it: a judged line, or
// the end of an exercise that has none. The menu, the info page and a pupil who
// thinks over the first line need no connection to it, its cache or its schema.

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "record/exercise_recorder.h"
#include "store/sqlite_recorder.h"

namespace kv {

class LazyHistoryRecorder final : public ExerciseRecorder {
 public:
  // Opens the history; the exercises it records start at the clock it is given.
  using Opener = std::function<std::shared_ptr<ExerciseRecorder>(WallClock)>;
  LazyHistoryRecorder(Opener open, WallClock now);

  void BeginExercise(const ExerciseSettings& settings) override;
  void RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) override;
  void EndExercise(const ExerciseTally& tally, ExerciseEnding ending) override;
  [[nodiscard]] bool ExerciseOpen() const override;

 private:
  struct Begun {
    ExerciseSettings settings;
    std::time_t at = 0;
  };
  bool OpenForBegunExercise();

  Opener open_;
  WallClock now_;
  std::shared_ptr<ExerciseRecorder> history_;  // once opened
  std::optional<Begun> begun_;                 // an exercise begun before that
  std::optional<std::time_t> replayedStart_;   // the clock while it is handed on
};

// The history at `path` for `pupil` as OpenHistoryRecorder opens it, checked (and
// its unfinished exercises marked) now and closed again until there is something
// to keep; when it cannot record, says why once on `messages` and gives NoHistory.
std::shared_ptr<ExerciseRecorder> OpenLazyHistoryRecorder(const std::filesystem::path& path,
                                                          const std::string& pupil,
                                                          std::ostream& messages);

}  // namespace kv
