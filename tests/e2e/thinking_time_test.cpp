// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The answer editor's key test may wait until the gauge can next move; on the
// headless backend it then moves the virtual clock in one step as far as the
// single 10 ms key tests it stands for would have. Random scripts, with waits of
// up to minutes, must leave the same trace either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "exercise/level_mix.h"
#include "exercise/random.h"
#include "support/core/term_notation.h"
#include "support/machine/program_run.h"
#include "support/machine/random_key_script.h"
#include "support/program/session.h"

namespace kv::test {
namespace {

struct Played {
  std::vector<std::string> trace;
  int waits = 0;
  int exitCode = -1;
};

Played Play(const std::string& keys, Adapter adapter, bool oneAtATime) {
  SessionOptions options;
  options.adapter = adapter;
  Session session(keys, options);
  Played played;
  if (!session.started) return played;
  session.backend.keyTestsOneAtATime = oneAtATime;
  session.backend.afterWait = [&played](Platform&) { ++played.waits; };
  played.exitCode = session.Run(RunOptions{.seed = 17});
  for (const TraceLine& line : session.Trace()) played.trace.push_back(line.line);
  return played;
}

TEST(ThinkingTime, KeyTestsThatWaitLeaveTheTraceOfSingleKeyTests) {
  const Adapter adapters[] = {Adapter::Vga, Adapter::Cga, Adapter::Herc, Adapter::Ega};
  std::mt19937_64 rng(1717);
  int64_t singleWaits = 0;
  int64_t waitingWaits = 0;
  for (int run = 0; run < 40; ++run) {
    const RandomKeyScript script = MakeRandomKeyScript(rng);
    const Adapter adapter = adapters[run % 4];
    const Played single = Play(script.text, adapter, true);
    const Played waiting = Play(script.text, adapter, false);
    ASSERT_EQ(waiting.exitCode, single.exitCode) << script.text;
    ASSERT_EQ(waiting.trace, single.trace) << "run " << run << ":\n" << script.text;
    singleWaits += single.waits;
    waitingWaits += waiting.waits;
  }
  EXPECT_GT(singleWaits, 10 * waitingWaits) << "the waiting key tests stand for many single ones";
}

// An hour of thinking over an exercise in each training area: a few key tests, and the
// same trace as single ones give (the gauge empties, and the sweeps play, on time).
TEST(ThinkingTime, AnHourOfThinkingTakesFewKeyTests) {
  for (const char area : std::string("17")) {
    const std::string keys = std::string("wait 100 Enter wait 100 \"") + area +
                             "\" wait 50 \"j\" wait 300 wait 3600000 Esc \"j\" wait 100 Esc";
    const Played single = Play(keys, Adapter::Vga, true);
    const Played waiting = Play(keys, Adapter::Vga, false);
    EXPECT_EQ(waiting.trace, single.trace);
    EXPECT_GT(single.waits, 300000);
    EXPECT_LT(waiting.waits, 3000) << "about one a pixel of the gauge";
  }
}

// Right answers of the first lines of training area 3 under the seed of Play.
std::string RightAnswers(int count) {
  RandomGenerator random;
  random.Seed(17);
  std::string keys;
  for (int i = 0; i < count; ++i) {
    SheetLine line;
    MakeExerciseLine(ChooseExerciseKind('3', random), random, line);
    keys += KeysFor(line.expected) + " Enter wait 20 ";
  }
  return keys;
}

// Six quick right answers reach tempo level 3; the gauge then empties while the
// pupil thinks. The tick that lowers the level restarts the gauge before the
// sweeps, which take 1.68 s, and draws the restart's value: at level 2 the clock
// has moved the gauge by then, and the next tick must come at once, as the next
// single key test's would, on every screen class.
TEST(ThinkingTime, AfterATempoDownTheGaugeMovesAsWithSingleKeyTests) {
  const std::string keys = "wait 100 Enter wait 100 \"3\" wait 50 \"j\" wait 300 " +
                           RightAnswers(6) + "wait 200000 Esc \"j\" wait 100 Esc";
  for (const Adapter adapter : {Adapter::Vga, Adapter::Cga, Adapter::Herc, Adapter::Ega}) {
    SCOPED_TRACE(static_cast<int>(adapter));
    const Played single = Play(keys, adapter, true);
    const Played waiting = Play(keys, adapter, false);
    ASSERT_EQ(waiting.exitCode, 0);
    const auto tempoNumber = [&](const char* digit, auto from) {
      return std::find_if(from, single.trace.end(), [digit](const std::string& line) {
        return line.ends_with(std::string(" 15 \"") + digit + "\"");
      });
    };
    const auto third = tempoNumber("3", single.trace.begin());
    ASSERT_NE(third, single.trace.end()) << "level 3 reached";
    ASSERT_NE(tempoNumber("2", third), single.trace.end()) << "and lost again";
    EXPECT_EQ(waiting.trace, single.trace);
  }
}

// Esc after 8 s of thinking, then j: the results reckon with the time of the
// last tick, which must be the key's also where a key ends a key test's wait at
// once (in the window and the browser, not between two ticks as headless). On
// cga the gauge moves every 5.6 s at level 1, on vga every 2.4 s.
TEST(ThinkingTime, TheResultsCountTheThinkingUpToTheKeyThatEndedIt) {
  for (const Adapter adapter : {Adapter::Cga, Adapter::Vga}) {
    for (const bool keysCountInTheirTest : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(adapter)) +
                   (keysCountInTheirTest ? " keys during the wait" : " keys between waits"));
      SessionOptions options;
      options.adapter = adapter;
      Session session(
          "wait 100 Enter wait 100 \"3\" wait 50 \"j\" wait 8000 Esc wait 100 \"j\" wait 100 "
          "shot results Esc",
          options);
      ASSERT_TRUE(session.started);
      session.backend.keysCountInTheirTest = keysCountInTheirTest;
      ASSERT_EQ(session.Run(RunOptions{.seed = 17}), 0);
      const std::vector<std::string> rows = session.ShotRows("results");
      EXPECT_TRUE(Contains(rows, " Deine Zeit:            0 Min  8 Sec"))
          << ::testing::PrintToString(rows);
    }
  }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The info page waits for any key or a change of the shift state: however long,
// a few key tests, and the trace of single ones (snaps, shots and keys that do not
// end it on time too).
TEST(ThinkingTime, TheInfoPageWaitsInFewKeyTests) {
  const std::string infoFromTitle = "wait 100 F1 ";
  const std::string infoFromMenu = "wait 100 Enter wait 200 F1 ";
  const std::string cases[] = {
      infoFromTitle + "wait 31536000 Enter wait 50 Esc",
      infoFromMenu + "snap 5000 info wait 86400000 Shift wait 100 \"3\" wait 50 \"n\" Esc \"j\"",
      infoFromTitle + "wait 7 PrintScreen wait 999999 shot long wait 3 Shift Shift wait 20 Esc",
      infoFromMenu + "wait 12345678 ahead \"x\" ahead \"y\" wait 30 Esc \"j\"",
  };
  for (const std::string& keys : cases) {
    const Played single = Play(keys, Adapter::Vga, true);
    const Played waiting = Play(keys, Adapter::Vga, false);
    EXPECT_EQ(waiting.exitCode, single.exitCode) << keys;
    EXPECT_EQ(waiting.trace, single.trace) << keys;
    EXPECT_GT(single.waits, 99999) << keys;
    EXPECT_LT(waiting.waits, 40) << keys;
  }
}

}  // namespace
}  // namespace kv::test
