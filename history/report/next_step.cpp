// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/next_step.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kv {
namespace {

// Derives advice from exercise points and keeps nothing between calls. The latest exercises with
// enough judged lines, held against the goals, give a pupil's next area; the worksheet for the
// class is a vote over that advice. Pooled shares of two neighbouring windows give the trend,
// which the check for needed help combines with unfinished exercises and days away. The exercises
// must come sorted by start, because the last element is taken as the latest.
bool Counted(const ExercisePoint& e) {
  return e.tally.linesAttempted >= kFewestLinesCounted;
}

bool MeetsGoal(const ExercisePoint& e) {
  return e.tally.sharePercent >= kGoalShare && e.tally.tempoLevel >= kGoalTempo;
}

// The pooled share of the lines of exercises [begin, end) that judged a line.
int PooledShare(std::vector<const ExercisePoint*>::const_iterator begin,
                std::vector<const ExercisePoint*>::const_iterator end) {
  // Lines are summed before dividing, so a long exercise weighs more than a short one: 1 of 2 and
  // 18 of 18 give 19 of 20, 95 %, where the mean of both shares would be 75 %.
  int attempted = 0;
  int accepted = 0;
  for (auto it = begin; it != end; ++it) {
    attempted += std::max(0, (*it)->tally.linesAttempted);
    accepted += std::max(0, (*it)->tally.linesAccepted);
  }
  return SharePercent(accepted, attempted);
}

}  // namespace

AreaAdvice NextArea(const std::vector<ExercisePoint>& exercises) {
  AreaAdvice advice;
  if (exercises.empty()) return advice;
  advice.from = std::clamp(exercises.back().area, 1, 7);
  advice.area = advice.from;
  // Walks back from the latest exercise and steps over other areas and short exercises, so areas
  // 3, 3, 2, 3 still yield two of area 3. Inserting at the front leaves the latest one last.
  for (auto it = exercises.rbegin(); it != exercises.rend() && advice.evidence.size() < 2; ++it) {
    if (it->area == exercises.back().area && Counted(*it))
      advice.evidence.insert(advice.evidence.begin(), *it);
  }
  // Fewer than two counted exercises leave the move at Stay and the area at `from`.
  if (advice.evidence.size() < 2) return advice;
  const bool bothMet = std::all_of(advice.evidence.begin(), advice.evidence.end(), MeetsGoal);
  const bool bothLow =
      std::all_of(advice.evidence.begin(), advice.evidence.end(),
                  [](const ExercisePoint& e) { return e.tally.sharePercent < kStepBackShare; });
  if (bothMet) {
    advice.move = advice.from == 7 ? AreaMove::Top : AreaMove::Up;
    advice.area = std::min(advice.from + 1, 7);
  } else if (bothLow && advice.from > 1) {
    advice.move = AreaMove::Back;
    advice.area = advice.from - 1;
  }
  return advice;
}

std::optional<ShareTrend> TrendOf(const std::vector<ExercisePoint>& exercises) {
  std::vector<const ExercisePoint*> judged;
  for (const ExercisePoint& e : exercises) {
    if (e.tally.linesAttempted > 0) judged.push_back(&e);
  }
  if (judged.size() <= static_cast<std::size_t>(kTrendWindow)) return std::nullopt;
  const auto recentBegin = judged.end() - kTrendWindow;
  // The min keeps the iterator from running before begin(): with seven judged exercises the
  // earlier window holds just the first two.
  const auto earlierBegin =
      recentBegin - std::min<std::ptrdiff_t>(kTrendWindow, recentBegin - judged.begin());
  ShareTrend trend;
  trend.recentShare = PooledShare(recentBegin, judged.end());
  trend.recentExercises = kTrendWindow;
  trend.earlierShare = PooledShare(earlierBegin, recentBegin);
  trend.earlierExercises = static_cast<int>(recentBegin - earlierBegin);
  return trend;
}

std::vector<MistakeCount> MistakesToWorkOn(const std::vector<MistakeCount>& ranked) {
  std::vector<MistakeCount> top;
  for (const MistakeCount& m : ranked) {
    // Relies on `ranked` falling by count: 5, 5, 3 stops at the 3 and returns both fives.
    if (!top.empty() && m.count < top.front().count) break;
    top.push_back(m);
  }
  return top;
}

bool EndedWithoutResults(const ExercisePoint& exercise) {
  return !exercise.ending || (*exercise.ending != ExerciseEnding::TopTempo &&
                              *exercise.ending != ExerciseEnding::Aborted);
}

HelpNeed NeedsHelp(const PupilSummary& pupil, int64_t today) {
  HelpNeed need;
  if (pupil.exercises.empty()) return need;
  const std::optional<ShareTrend> trend = TrendOf(pupil.exercises);
  if (trend && trend->Change() <= -kTrendStep) need.falling = trend;
  const std::size_t window =
      std::min(pupil.exercises.size(), static_cast<std::size_t>(kUnfinishedWindow));
  const auto last = pupil.exercises.end() - static_cast<std::ptrdiff_t>(window);
  const int unfinished =
      static_cast<int>(std::count_if(last, pupil.exercises.end(), EndedWithoutResults));
  if (unfinished >= kManyUnfinished) {
    need.unfinished = unfinished;
    need.consideredLast = static_cast<int>(window);
  }
  if (const auto day = DayNumber(pupil.exercises.back().started)) {
    // floor drops the time of day, so whole calendar days are compared: a start at 23:50 fourteen
    // dates ago counts as 14. A start that cannot be read leaves daysAway unset.
    const int64_t away = today - static_cast<int64_t>(std::floor(*day));
    if (away >= kDaysAway) need.daysAway = away;
  }
  return need;
}

std::optional<int> ClassWorksheetArea(const ClassSummary& summary) {
  std::map<int, int> pupilsPerArea;
  for (const PupilSummary& pupil : summary.pupils) {
    if (!pupil.exercises.empty()) ++pupilsPerArea[NextArea(pupil.exercises).area];
  }
  std::optional<int> best;
  int most = 0;
  // The map runs through the areas in rising order and an equal count does not replace `best`,
  // which is how the lower area wins a tie.
  for (const auto& [area, pupils] : pupilsPerArea) {
    if (pupils > most) {
      best = area;
      most = pupils;
    }
  }
  return best;
}

}  // namespace kv
