// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The history is opened at the first judged line, or at the end of an exercise
// that has none, and the exercise begun before is begun in it at its own time.
#include "store/lazy_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// What reaches the opened history, with the clock's reading at each call.
struct Calls {
  int opens = 0;
  std::vector<std::string> seen;
};

class RecordingHistory final : public ExerciseRecorder {
 public:
  RecordingHistory(Calls& calls, WallClock clock) : calls_(calls), clock_(std::move(clock)) {}
  void BeginExercise(const ExerciseSettings& settings) override {
    open_ = true;
    calls_.seen.push_back("begin " + std::string(1, settings.level) + " at " +
                          std::to_string(clock_()));
  }
  void RecordAttempt(const LineAttempt& attempt, const ExerciseTally& /*tally*/) override {
    calls_.seen.push_back("line " + std::to_string(attempt.line));
  }
  void EndExercise(const ExerciseTally& /*tally*/, ExerciseEnding /*ending*/) override {
    open_ = false;
    calls_.seen.push_back("end");
  }
  [[nodiscard]] bool ExerciseOpen() const override { return open_; }

 private:
  Calls& calls_;
  WallClock clock_;
  bool open_ = false;
};

TEST(LazyHistory, OpensAtTheFirstThingToKeepAndBeginsTheExerciseAtItsTime) {
  // b: begin, l: a judged line, e: the end, t: the clock moves on.
  struct Case {
    std::string steps;
    int opens;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"b", 0, {}},
      {"btttl", 1, {"begin 3 at 100", "line 1"}},
      {"btttltl", 1, {"begin 3 at 100", "line 1", "line 2"}},
      {"btte", 1, {"begin 3 at 100", "end"}},
      {"l", 0, {}},
      {"e", 0, {}},
      {"bltetbl", 1, {"begin 3 at 100", "line 1", "end", "begin 3 at 102", "line 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    Calls calls;
    std::time_t now = 100;
    int line = 0;
    LazyHistoryRecorder lazy(
        [&calls](WallClock clock) {
          ++calls.opens;
          return std::make_shared<RecordingHistory>(calls, std::move(clock));
        },
        [&now] { return now; });
    for (const char step : c.steps) {
      ExerciseSettings settings;
      settings.level = '3';
      LineAttempt attempt;
      switch (step) {
        case 'b':
          line = 0;
          lazy.BeginExercise(settings);
          EXPECT_TRUE(lazy.ExerciseOpen());
          break;
        case 'l':
          attempt.line = ++line;
          lazy.RecordAttempt(attempt, ExerciseTally{});
          break;
        case 'e':
          lazy.EndExercise(ExerciseTally{}, ExerciseEnding::Aborted);
          EXPECT_FALSE(lazy.ExerciseOpen());
          break;
        default:
          ++now;
      }
    }
    EXPECT_EQ(calls.opens, c.opens);
    EXPECT_EQ(calls.seen, c.seen);
  }
}

// A history that cannot be opened records nothing, and is not tried again.
TEST(LazyHistory, AHistoryThatCannotBeOpenedIsTriedOnce) {
  int opens = 0;
  LazyHistoryRecorder lazy(
      [&opens](WallClock /*clock*/) {
        ++opens;
        return std::shared_ptr<ExerciseRecorder>(std::make_shared<NoHistory>());
      },
      [] { return std::time_t{0}; });
  for (int exercise = 0; exercise < 3; ++exercise) {
    lazy.BeginExercise(ExerciseSettings{});
    lazy.RecordAttempt(LineAttempt{}, ExerciseTally{});
    lazy.EndExercise(ExerciseTally{}, ExerciseEnding::Aborted);
  }
  EXPECT_EQ(opens, 1);
  EXPECT_FALSE(lazy.ExerciseOpen());
}

}  // namespace
}  // namespace kv
