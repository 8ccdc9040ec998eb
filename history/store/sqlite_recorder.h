// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The recorder that keeps the history in an SQLite file: one row per exercise, one
// per judged line, each line committed at once so that nothing before a crash or
// a power cut is lost. A file locked by another program keeps what could not be
// written in memory; it is written, in order, once the lock is gone. Any other
// failure is said once on the message stream; the trainer goes on without
// recording.

#include <chrono>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "record/exercise_recorder.h"
#include "store/sqlite_handle.h"

namespace kv {

using WallClock = std::function<std::time_t()>;

// How long the recorder goes on trying, at its end, to write what a lock held
// back; the default for the trainer.
inline constexpr std::chrono::milliseconds kFinalWriteLimit{15000};

class SqliteRecorder final : public ExerciseRecorder {
 public:
  SqliteRecorder(Database db, std::string pupil, WallClock now, std::ostream& messages,
                 std::chrono::milliseconds finalWriteLimit = kFinalWriteLimit);
  // Writes what is still held back, for at most the final write limit; says on
  // the message stream how many lines are lost if the file stays locked.
  ~SqliteRecorder() override;
  SqliteRecorder(const SqliteRecorder&) = delete;
  SqliteRecorder& operator=(const SqliteRecorder&) = delete;

  void BeginExercise(const ExerciseSettings& settings) override;
  void RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) override;
  void EndExercise(const ExerciseTally& tally, ExerciseEnding ending) override;
  [[nodiscard]] bool ExerciseOpen() const override { return open_; }

 private:
  // One write of the history, kept until it is on the disk.
  struct Write {
    enum class Kind : uint8_t { Begin, Attempt, End };
    Kind kind = Kind::Begin;
    std::string started{};  // Begin
    ExerciseSettings settings{};
    LineAttempt attempt{};
    ExerciseTally tally{};
    ExerciseEnding ending = ExerciseEnding::Aborted;
  };
  enum class Outcome : uint8_t { Written, Locked, Failed };

  void Hold(Write write);
  // Writes what is held, in order, until the file is locked.
  void WriteHeld();
  Outcome WriteOne(const Write& write);
  bool WriteBegin(const Write& write);
  bool WriteAttempt(const Write& write);
  bool WriteEnd(const Write& write);
  bool UpdateTally(const ExerciseTally& tally);
  void Fail(int resultCode);

  Database db_;
  std::string pupil_;
  WallClock now_;
  std::ostream& messages_;
  std::chrono::milliseconds finalWriteLimit_;
  bool open_ = false;     // an exercise begun and not ended
  int64_t exercise_ = 0;  // the row of the exercise written last, 0 when none
  std::deque<Write> held_;
  // After a lock, the next try waits a little longer each time.
  std::chrono::steady_clock::time_point nextTry_{};
  std::chrono::milliseconds backOff_{0};
};

// Exercises that an instance on this computer left unfinished and that no
// running instance owns any more are marked as cut short.
bool MarkCutShortExercises(sqlite3* db);

// Opens the history at `path` (empty: the default place) for `pupil` (empty: the
// login name). When it cannot record, says why once on `messages` and gives
// NoHistory.
// An exercise's start is read from the clock that the time of day on the
// screen reads (std::time reads a coarser one, which at the turn of a second
// can still give the second before).
std::shared_ptr<ExerciseRecorder> OpenHistoryRecorder(
    const std::filesystem::path& path, const std::string& pupil, std::ostream& messages,
    WallClock now = [] {
      return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    });

// The login name, or "Schüler" when none is known or it is no valid pupil name.
std::string LoginName();

}  // namespace kv
