// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The figures of the report, gathered while the exercises of history files pass
// by one at a time: per pupil and for the class.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/name_collation.h"
#include "report/stored_records.h"

namespace kv {

struct MistakeCount {
  Mistake mistake = Mistake::Other;
  int count = 0;
  int pupils = 0;  // for the class: how many pupils made it
  // The latest line that showed it.
  std::string exampleStarted;
  std::string exampleTask;
  std::string exampleAnswer;
};

struct TaskCount {
  std::string task;
  int wrong = 0;     // judged "not accepted"
  int attempts = 0;  // all judged lines of the task in the exercises where it was wrong
};

struct AreaSummary {
  int area = 1;
  int exercises = 0;
  int linesAttempted = 0;
  int linesAccepted = 0;
  int bestTempo = 0;
};

// What a chart and the advice need of one exercise.
struct ExercisePoint {
  std::string started;  // ISO 8601 with offset, as recorded
  int area = 1;
  ExerciseTally tally;
  std::optional<ExerciseEnding> ending;
};

struct PupilSummary {
  std::string name;
  std::string source;                    // the history file that holds the pupil
  bool sourceShown = false;              // another file holds a pupil of the same name
  std::vector<ExercisePoint> exercises;  // by start
  int linesAttempted = 0;
  int linesAccepted = 0;
  int bestTempo = 0;
  int64_t totalSeconds = 0;  // of every exercise, as the results screen counts them
  // Over every line judged without the shown solution.
  std::optional<double> medianSeconds;
  std::vector<AreaSummary> areas;      // by area
  std::vector<MistakeCount> mistakes;  // most frequent first
  // Tasks wrong at least twice, most often wrong first, at most kWrongTasksShown.
  std::vector<TaskCount> wrongTasks;
};

struct ClassSummary {
  std::vector<PupilSummary> pupils;    // in the order of a German class list
  std::vector<MistakeCount> mistakes;  // most frequent first
  int exercises = 0;
  int linesAttempted = 0;
  int linesAccepted = 0;
  // Names that stand in more than one history file: one row for each file.
  std::vector<std::string> sharedNames;
};

inline constexpr std::size_t kWrongTasksShown = 5;

// The days whose exercises the report takes: ISO dates, both ends included; the
// local date of an exercise's start as it was recorded.
struct ReportPeriod {
  std::optional<std::string> since;
  std::optional<std::string> until;
  bool Contains(const std::string& started) const;
};

// Gathers the figures of exercises handed in one at a time, in any order. Keeps
// per pupil a small point of every exercise, the counts of tasks and mistakes
// and the seconds of each line; never the judged lines themselves.
class ReportBuilder {
 public:
  explicit ReportBuilder(ReportPeriod period = {});
  ReportBuilder(ReportBuilder&&) noexcept;
  ReportBuilder& operator=(ReportBuilder&&) noexcept;
  ~ReportBuilder();

  // The exercise from the history file numbered `source`; false (and left out)
  // when it lies outside the period.
  bool Add(const StoredExercise& exercise, std::size_t source = 0);
  void NameSource(std::size_t source, std::string name);
  // The summary, the pupils in the collation's order.
  ClassSummary Finish(const NameCollation& collation) &&;

 private:
  struct Pupil;
  ReportPeriod period_;
  std::map<std::pair<std::size_t, std::string>, Pupil> pupils_;
  std::map<std::size_t, std::string> sources_;
};

// The summary of exercises that are all at hand.
ClassSummary Summarise(const std::vector<StoredExercise>& exercises,
                       const NameCollation& collation);

// The name of a training area, "Binome / mittel"; "Gebiet N" for an unknown one.
std::string AreaLabel(int area);
// Share in whole per cent as the results screen rounds it; 0 when nothing was judged.
int SharePercent(int accepted, int attempted);
// Days since 1970-01-01 of a recorded start, the time of day as a fraction, the
// local time as written; none when it cannot be read.
std::optional<double> DayNumber(const std::string& isoTime);
// Days since 1970-01-01 of an ISO date (2026-03-05); none when it is no date.
std::optional<int64_t> DateDayNumber(const std::string& isoDate);
struct CalendarDate {
  int year = 1970;
  int month = 1;
  int day = 1;
};
// The date of a day number.
CalendarDate CalendarDay(int64_t days);
// 05.03.2026 from a recorded start; the text as it is when it cannot be read.
std::string GermanDate(const std::string& isoTime);

}  // namespace kv
