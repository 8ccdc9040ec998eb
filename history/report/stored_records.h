// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The exercises and judged lines as a history gives them back, whichever store
// kept them (an SQLite file, the browser's local storage): what the report and
// the export read.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "record/exercise_records.h"

namespace kv {

// A whole number that a history held out of any sensible range (a tampered
// file): shown as "?" and left out of the figures. A number of seconds out of
// range is NaN.
inline constexpr int kUnknownNumber = -1;

struct StoredAttempt {
  int sheet = 0;
  int line = 0;
  std::string task;
  std::string answer;
  LineVerdict verdict = LineVerdict::NotAccepted;
  double seconds = 0.0;
  int tempoLevel = 1;
  Mistake mistake = Mistake::None;
  Mistake secondMistake = Mistake::None;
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

// Takes the exercises of a history one at a time, each with its judged lines, so
// that a history of any size passes through in the memory of one exercise.
using ExerciseSink = std::function<void(const StoredExercise&)>;

}  // namespace kv
