// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The recorder that hands the learning platform what the page records: every
// judged line as one interaction of the platform's attempt, committed at once so
// that a closed tab loses nothing judged; at every success balance the score (the
// share of accepted lines of this launch), the lesson status and the summary for
// the next launch; at the end of the launch the session time, the exit and
// LMSFinish.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "lms/launch_summary.h"
#include "lms/scorm_session.h"
#include "record/exercise_recorder.h"

namespace kv {

struct ScormClock {
  std::function<double()> elapsedSeconds;  // since the launch began
  std::function<int()> secondOfDay;        // the local time of day
};

// The steady clock from now on, and the local time of day.
ScormClock LaunchClock();

class ScormRecorder final : public ExerciseRecorder {
 public:
  // The session has started.
  ScormRecorder(ScormSession& session, ScormClock clock);

  void BeginExercise(const ExerciseSettings& settings) override;
  void RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) override;
  // A success balance (top tempo, or aborted and shown) sends the score.
  void EndExercise(const ExerciseTally& tally, ExerciseEnding ending) override;
  [[nodiscard]] bool ExerciseOpen() const override { return open_; }

  // The end of the launch (the farewell, or the tab closed before it): the score
  // of lines judged since the last balance, then the session's end, once.
  void FinishLaunch();
  // What the farewell page shows of it, in German; empty before any line.
  [[nodiscard]] std::string FarewellText() const;

 private:
  void SendBalance();
  void SendInteraction(const LineAttempt& attempt);
  [[nodiscard]] LaunchSummary SoFar() const;

  ScormSession& session_;
  ScormClock clock_;
  LaunchSummary launch_;  // this launch
  int nextInteraction_ = 0;
  std::map<std::tuple<int, int, int>, int> tries_;  // per exercise, sheet and line
  bool open_ = false;
  bool unsent_ = false;  // lines judged since the last balance
};

}  // namespace kv
