#pragma once
// Reading history files back for the report and the export.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "record/exercise_records.h"

namespace kv {

struct StoredAttempt {
  int sheet = 0;
  int line = 0;
  std::string task;
  std::string answer;
  LineVerdict verdict = LineVerdict::NotAccepted;
  double seconds = 0.0;
  int tempoLevel = 1;
  Mistake mistake = Mistake::None;
};

struct StoredExercise {
  std::string pupil;
  std::string started;  // ISO 8601 with offset, as recorded
  int area = 1;
  bool middleTermSecond = true;
  bool soundOn = true;
  ExerciseTally tally;
  // None while it runs (or when an instance elsewhere left it unfinished).
  std::optional<ExerciseEnding> ending;
  std::vector<StoredAttempt> attempts;
};

struct HistoryContents {
  std::vector<StoredExercise> exercises;  // by start
  std::string problem;  // why the file could not be read (German / English); empty if it could
};

// The exercises of `pupil` (all pupils when none) in the file at `path`.
HistoryContents ReadHistory(const std::filesystem::path& path,
                            const std::optional<std::string>& pupil);

}  // namespace kv
