// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Each verdict in words for a screen reader, and the recorder it wraps told
// everything as before.
#include "record/spoken_verdicts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kv::test {
namespace {

// Checks the German sentences spoken for an attempt and for the closing balance, and the wrapper
// that says them while handing each call on to another recorder. Counting stands in for that inner
// recorder: it ignores what it is told and counts the calls, so the test can tell what was passed
// on from what was said aloud. Its idea of an open exercise comes from the counters alone.
class Counting final : public ExerciseRecorder {
 public:
  void BeginExercise(const ExerciseSettings& /*settings*/) override { ++begun; }
  void RecordAttempt(const LineAttempt& /*attempt*/, const ExerciseTally& /*tally*/) override {
    ++attempts;
  }
  void EndExercise(const ExerciseTally& /*tally*/, ExerciseEnding /*ending*/) override { ++ended; }
  [[nodiscard]] bool ExerciseOpen() const override { return begun > ended; }
  int begun = 0;
  int attempts = 0;
  int ended = 0;
};

TEST(SpokenVerdicts, EveryVerdictInWords) {
  struct Case {
    LineVerdict verdict;
    std::string said;
  };
  const std::vector<Case> cases = {
      {LineVerdict::Accepted,
       "Zeile 2: (j\u2212w)\u00B2 = j\u00B2\u22122jw+w\u00B2, akzeptiert. Tempostufe 3."},
      {LineVerdict::NotOrdered,
       "Zeile 2: (j\u2212w)\u00B2 = j\u00B2\u22122jw+w\u00B2, richtig, aber nicht geordnet. "
       "Tempostufe 3."},
      {LineVerdict::NotAccepted,
       "Zeile 2: (j\u2212w)\u00B2 = j\u00B2\u22122jw+w\u00B2, nicht akzeptiert. Tempostufe 3."},
      {LineVerdict::SolutionShown,
       "Zeile 2: (j\u2212w)\u00B2 = j\u00B2\u22122jw+w\u00B2, Lösung gezeigt. Tempostufe 3."},
  };
  for (const Case& c : cases) {
    LineAttempt attempt;
    attempt.line = 2;
    // The task goes in with a plain hyphen and is expected back with the true minus sign U+2212;
    // the superscript two stays as it is.
    attempt.task = "(j-w)\u00B2";
    attempt.answer = "j\u00B2-2jw+w\u00B2";
    attempt.verdict = c.verdict;
    attempt.tempoLevel = 3;
    EXPECT_EQ(SpokenVerdict(attempt), c.said);
  }
  // One line attempted takes the singular Zeile and none takes the plural Zeilen. The nine seconds
  // of the first tally don't appear in its sentence.
  const std::pair<ExerciseTally, const char*> balances[] = {
      {{.seconds = 9,
        .tempoLevel = 2,
        .linesAttempted = 1,
        .linesAccepted = 1,
        .sharePercent = 100},
       "Erfolgsbilanz: 1 von 1 Zeile richtig, 100 %. Erreichte Tempostufe 2."},
      {{.seconds = 0, .tempoLevel = 1, .linesAttempted = 0, .linesAccepted = 0, .sharePercent = 0},
       "Erfolgsbilanz: 0 von 0 Zeilen richtig, 0 %. Erreichte Tempostufe 1."},
  };
  for (const auto& [tally, said] : balances) EXPECT_EQ(SpokenBalance(tally), said);
}

TEST(SpokenVerdicts, SaysOnlyWithinAnExerciseAndPassesEverythingOn) {
  // The test keeps its own shared pointer so that it can read the counters after the wrapper has
  // been given the recorder.
  auto inner = std::make_shared<Counting>();
  // The lambda holds a reference to this list, so the list is declared before the wrapper and
  // outlives it.
  std::vector<std::string> said;
  SpokenVerdicts spoken(inner, [&said](const std::string& text) { said.push_back(text); });
  spoken.RecordAttempt({}, {});  // before any exercise: ignored, as by every recorder
  spoken.BeginExercise({});
  EXPECT_TRUE(spoken.ExerciseOpen());
  spoken.RecordAttempt({}, {});
  spoken.EndExercise({}, ExerciseEnding::Aborted);
  EXPECT_FALSE(spoken.ExerciseOpen());
  // One sentence is for the attempt inside the exercise and one for the balance at its end. The
  // early attempt is not spoken, yet the inner recorder counts it, hence two attempts below.
  EXPECT_EQ(said.size(), 2u);
  EXPECT_EQ(inner->begun, 1);
  EXPECT_EQ(inner->attempts, 2);
  EXPECT_EQ(inner->ended, 1);
  // A null inner recorder is allowed. There is nothing to compare here; the test passes if both
  // calls return.
  SpokenVerdicts withoutHistory(nullptr, [](const std::string&) {});
  withoutHistory.BeginExercise({});
  withoutHistory.RecordAttempt({}, {});
}

}  // namespace
}  // namespace kv::test
