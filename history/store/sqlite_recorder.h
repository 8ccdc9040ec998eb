// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The recorder that keeps the history in an SQLite file: one row per exercise, one
// per judged line, each line committed at once so that nothing before a crash or
// a power cut is lost. Any failure is said once on the message stream; the
// trainer goes on without recording.

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "record/exercise_recorder.h"
#include "store/sqlite_handle.h"

namespace kv {

using WallClock = std::function<std::time_t()>;

class SqliteRecorder final : public ExerciseRecorder {
 public:
  SqliteRecorder(Database db, std::string pupil, WallClock now, std::ostream& messages);

  void BeginExercise(const ExerciseSettings& settings) override;
  void RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) override;
  void EndExercise(const ExerciseTally& tally, ExerciseEnding ending) override;
  [[nodiscard]] bool ExerciseOpen() const override { return exercise_ != 0; }

 private:
  void Fail();
  bool UpdateTally(const ExerciseTally& tally);

  Database db_;
  std::string pupil_;
  WallClock now_;
  std::ostream& messages_;
  int64_t exercise_ = 0;  // the row of the open exercise, 0 when none
};

// Exercises that an instance on this computer left unfinished and that no
// running instance owns any more are marked as cut short.
bool MarkCutShortExercises(sqlite3* db);

// Opens the history at `path` (empty: the default place) for `pupil` (empty: the
// login name). When it cannot record, says why once on `messages` and gives
// NoHistory.
std::shared_ptr<ExerciseRecorder> OpenHistoryRecorder(
    const std::filesystem::path& path, const std::string& pupil, std::ostream& messages,
    WallClock now = [] { return std::time(nullptr); });

// The login name, or "Schüler" when none is known or it is no valid pupil name.
std::string LoginName();

}  // namespace kv
