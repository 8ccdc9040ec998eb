// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// What a pupil and the class should do next, read from the figures of the
// report: the training area to practise, the mistake to work on, the trend of
// the share, and who needs help now.

#include <cstdint>
#include <optional>
#include <vector>

#include "report/report_model.h"

namespace kv {

// An exercise meets the goal of its area with this share and tempo level; one of
// fewer judged lines says too little and does not count.
inline constexpr int kGoalShare = 80;
inline constexpr int kGoalTempo = 4;
inline constexpr int kFewestLinesCounted = 5;
// Two counted exercises of an area in a row under this share send a pupil back.
inline constexpr int kStepBackShare = 50;

enum class AreaMove : uint8_t {
  Stay,  // the goal not yet met twice in a row
  Up,    // met twice in a row: the next area
  Back,  // twice in a row under kStepBackShare: the area before
  Top,   // met twice in a row in the last area: keep it up there
};

struct AreaAdvice {
  AreaMove move = AreaMove::Stay;
  int area = 1;  // to practise next
  int from = 1;  // of the latest exercise
  // The latest counted exercises of `from`, latest last (at most two).
  std::vector<ExercisePoint> evidence;
};

// The next area after the exercises of one pupil (by start, at least one).
AreaAdvice NextArea(const std::vector<ExercisePoint>& exercises);

// The share of the last five exercises against the (up to) five before; none
// with fewer than six exercises that judged a line.
struct ShareTrend {
  int recentShare = 0;
  int recentExercises = 0;
  int earlierShare = 0;
  int earlierExercises = 0;
  int Change() const { return recentShare - earlierShare; }
};
inline constexpr int kTrendWindow = 5;
// A change of at least this many points is a rise or a fall.
inline constexpr int kTrendStep = 10;
std::optional<ShareTrend> TrendOf(const std::vector<ExercisePoint>& exercises);

// The most frequent mistakes: the first and all as frequent as it.
std::vector<MistakeCount> MistakesToWorkOn(const std::vector<MistakeCount>& ranked);

// Why a pupil needs help now; nothing set when none applies.
struct HelpNeed {
  std::optional<ShareTrend> falling;
  int unfinished = 0;      // of the last kUnfinishedWindow exercises
  int consideredLast = 0;  // how many those were
  std::optional<int64_t> daysAway;
  bool Any() const { return falling || unfinished > 0 || daysAway; }
};
inline constexpr int kUnfinishedWindow = 10;
inline constexpr int kManyUnfinished = 3;
inline constexpr int kDaysAway = 14;
// `today` as days since 1970-01-01.
HelpNeed NeedsHelp(const PupilSummary& pupil, int64_t today);
// An exercise that ended without its results: cut short, the window closed, a
// signal or a fault, or still unfinished.
bool EndedWithoutResults(const ExercisePoint& exercise);

// The area most pupils should practise next (the lower one of a tie); none
// without pupils.
std::optional<int> ClassWorksheetArea(const ClassSummary& summary);

}  // namespace kv
