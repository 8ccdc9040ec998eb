// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The figures of the report, computed from the exercises read from history files:
// per pupil and for the class.

#include <optional>
#include <string>
#include <vector>

#include "report/stored_records.h"

namespace kv {

struct MistakeCount {
  Mistake mistake = Mistake::Other;
  int count = 0;
  // The latest line that showed it.
  std::string exampleTask;
  std::string exampleAnswer;
};

struct TaskCount {
  std::string task;
  int wrong = 0;     // judged "not accepted"
  int attempts = 0;  // all judged lines of the task
};

struct AreaSummary {
  int area = 1;
  int exercises = 0;
  int linesAttempted = 0;
  int linesAccepted = 0;
  int bestTempo = 0;
};

struct PupilSummary {
  std::string name;
  std::vector<const StoredExercise*> exercises;  // by start
  int linesAttempted = 0;
  int linesAccepted = 0;
  int bestTempo = 0;
  // Over every line judged without the shown solution.
  std::optional<double> medianSeconds;
  std::vector<AreaSummary> areas;      // by area
  std::vector<MistakeCount> mistakes;  // most frequent first
  std::vector<TaskCount> wrongTasks;   // most often wrong first, at most kWrongTasksShown
};

struct ClassSummary {
  std::vector<PupilSummary> pupils;    // by name
  std::vector<MistakeCount> mistakes;  // most frequent first
  int exercises = 0;
  int linesAttempted = 0;
  int linesAccepted = 0;
};

inline constexpr std::size_t kWrongTasksShown = 5;

// The exercises must outlive the summary, which points into them.
ClassSummary Summarise(const std::vector<StoredExercise>& exercises);

// The name of a training area, "Binome / mittel"; "Gebiet N" for an unknown one.
std::string AreaLabel(int area);
// Share in whole per cent as the results screen rounds it; 0 when nothing was judged.
int SharePercent(int accepted, int attempted);
// Days since 1970-01-01 of a recorded start, the time of day as a fraction, the
// local time as written; none when it cannot be read.
std::optional<double> DayNumber(const std::string& isoTime);

}  // namespace kv
