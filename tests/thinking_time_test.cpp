// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The answer editor's key test may wait until the gauge can next move; on the
// headless backend it then moves the virtual clock in one step as far as the
// single 10 ms key tests it stands for would have. Random scripts, with waits of
// up to minutes, must leave the same trace either way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/random_key_script.h"
#include "tests/support/session.h"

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

}  // namespace
}  // namespace kv::test
