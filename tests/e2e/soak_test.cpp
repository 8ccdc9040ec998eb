// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Soak: the whole program, in-process on the headless backend, under thousands of
// random key scripts on every adapter, with and without the monochrome word, from
// random seeds and start times (midnight among them). Every run must end by itself
// within a bound of virtual time taken from its script, with exit code 0, and leave
// the machine as the exit handler restores it, the handler chain run exactly once.
//
// The default build plays 2,000 scripts; a sanitizer build plays 200, and
// KVADRUM_SOAK_RUNS sets the number in any build (the nightly variant:
// KVADRUM_SOAK_RUNS=2000 ctest --preset asan -R Soak).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/program_run.h"
#include "graphics/adapters.h"
#include "headless_backend.h"
#include "services/services.h"
#include "state/program.h"
#include "support/files/temp_dir.h"
#include "support/machine/program_run.h"
#include "support/machine/random_key_script.h"
#include "support/program/session.h"

#if defined(__SANITIZE_ADDRESS__)
#define KVADRUM_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVADRUM_SOAK_SANITIZED 1
#endif
#endif
#ifndef KVADRUM_SOAK_SANITIZED
#define KVADRUM_SOAK_SANITIZED 0
#endif

namespace kv {
namespace {

// The longest the program runs on one key without waiting for the next, rounded
// up (keys typed ahead into the buffer are taken one after another, each with its
// own stretch). The worst
// is a wrong answer that lets the tempo fall: buzz (0.9 s), falling sweeps
// (1.68 s), then the pauses of the verdict and its message (2 s and 1 s): 5.58 s.
// Next come the celebration of the top tempo between its two flushes (melody
// 4 s, 1 s, rising tone 0.21 s: 5.21 s) and a line solved with help that ends a
// sheet and raises the tempo (sweep 0.56 s, 1 s, fanfare 2.64 s, the next
// sheet's beeps 0.25 s: 4.45 s).
//
// A token becomes due its wait after the token before it was typed, and it is
// typed at the first wait after that: the program waits again at most one such
// stretch per key it holds (and one 10 ms key test) later. So a run ends within
// the sum of the script's waits plus one allowance per typed token, plus one for
// the close that follows the last token.
constexpr int64_t kStretchAllowanceMs = 6'000;

// A run still going at twice its bound is stopped with this code, so a runaway
// (a loop that waits without ever looking at the keys) fails instead of hanging.
constexpr auto kRunawayExitCode = static_cast<ExitCode>(99);

constexpr uint64_t kSoakMasterSeed = 0x4B56'4144'5255'4D32;  // "KVADRUM2"

int SoakRuns() {
  if (const char* text = std::getenv("KVADRUM_SOAK_RUNS")) {
    const int runs = std::atoi(text);
    if (runs > 0) return runs;
  }
  return KVADRUM_SOAK_SANITIZED ? 200 : 2000;
}

struct SoakCase {
  uint64_t caseSeed = 0;
  test::RandomKeyScript script;
  Adapter adapter = Adapter::Vga;
  std::string word;  // the first parameter: none, the monochrome word, or another word
  uint64_t programSeed = 0;
  TimeOfDay clock{10, 0, 0, 0};

  int64_t BoundMs() const {
    return script.waitSumMs + (script.typedTokens + 1) * (kStretchAllowanceMs + 10);
  }
};

SoakCase MakeSoakCase(uint64_t caseSeed) {
  std::mt19937_64 rng(caseSeed);
  SoakCase c;
  c.caseSeed = caseSeed;
  constexpr Adapter kAdapters[] = {Adapter::Vga, Adapter::Ega,    Adapter::Cga,    Adapter::Herc,
                                   Adapter::Att, Adapter::Pc3270, Adapter::Ibm8514};
  c.adapter = kAdapters[std::uniform_int_distribution<int>(0, 6)(rng)];
  const int word = std::uniform_int_distribution<int>(0, 9)(rng);
  constexpr const char* kWords[] = {"SW", "sw", "Sw", "sW", "SWX"};
  if (word < 5) c.word = kWords[word];
  c.programSeed = std::uniform_int_distribution<uint64_t>(0, 0xFFFF'FFFF)(rng);
  const int clockKind = std::uniform_int_distribution<int>(0, 9)(rng);
  if (clockKind < 3) {
    // Just before midnight: an exercise begun here ends on the next day.
    const int secondsLeft = std::uniform_int_distribution<int>(1, 180)(rng);
    const int t = 24 * 3600 - secondsLeft;
    c.clock = TimeOfDay{t / 3600, t / 60 % 60, t % 60, 0};
  } else if (clockKind < 8) {
    const int t = std::uniform_int_distribution<int>(0, 24 * 3600 - 1)(rng);
    c.clock = TimeOfDay{t / 3600, t / 60 % 60, t % 60, 0};
  }
  c.script = test::MakeRandomKeyScript(rng);
  return c;
}

std::string ClockText(const TimeOfDay& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hours, t.minutes, t.seconds);
  return text;
}

std::vector<std::string> ProgramArguments(const SoakCase& c) {
  std::vector<std::string> args = {"--seed=" + std::to_string(c.programSeed),
                                   "--adapter=" + std::string(ModeOf(c.adapter)->optionName),
                                   "--clock=" + ClockText(c.clock)};
  if (!c.word.empty()) args.push_back(c.word);
  return args;
}

std::string ReplayText(const SoakCase& c, const std::string& keysFile = "keys.txt") {
  std::ostringstream out;
  out << "case seed " << c.caseSeed << ", bound " << c.BoundMs() << " ms (waits "
      << c.script.waitSumMs << " ms, " << c.script.typedTokens << " typed tokens)\n"
      << "replay: kvadrum2 --headless --keys=" << keysFile << " --trace=trace.txt";
  for (const std::string& arg : ProgramArguments(c)) out << ' ' << arg;
  out << "\n--- script ---\n" << c.script.text << "--- end ---\n";
  return out.str();
}

// Hung on a session's backend: stops the run with kRunawayExitCode once its clock
// passes a limit, and measures how long the program runs between two waits for a key.
class RunawayGuard {
 public:
  RunawayGuard(test::ObservedBackend& backend, int64_t limitMs)
      : backend_(backend), limitMs_(limitMs) {
    backend.onDelay = [this](Platform&, int) { StopPastTheLimit(); };
    backend.beforeWait = [this](Platform&) {
      StopPastTheLimit();
      NoteStretch();
    };
    backend.afterWait = [this](Platform& p) { NoteWaitEnd(p); };
  }
  // The longest virtual time the program ran between two waits for a key.
  int64_t LongestStretchMs() const { return longestStretchMs_; }
  // Whether that stretch, or another, took longer than the allowance of the keys
  // it had in its buffer (keys typed ahead are taken one after the other).
  bool StretchPastItsAllowance() const { return stretchPastAllowance_; }

 private:
  void StopPastTheLimit() {
    if (backend_.NowMs() > limitMs_) Halt(kRunawayExitCode, EndKind::RuntimeFault);
  }
  void NoteStretch() {
    const int64_t stretch = backend_.NowMs() - lastWaitEndMs_;
    longestStretchMs_ = std::max(longestStretchMs_, stretch);
    if (stretch > std::max(keysAtWaitEnd_, 1) * kStretchAllowanceMs) stretchPastAllowance_ = true;
  }
  void NoteWaitEnd(const Platform& p) {
    lastWaitEndMs_ = backend_.NowMs();
    const int words = (BiosWord(p, kBiosBufferTail) - BiosWord(p, kBiosBufferHead)) / 2;
    keysAtWaitEnd_ = (words + 16) % 16 + (p.keyboard.pendingScanCode != 0);
  }

  test::ObservedBackend& backend_;
  int64_t limitMs_;
  int64_t lastWaitEndMs_ = 0;
  int64_t longestStretchMs_ = 0;
  int keysAtWaitEnd_ = 0;
  bool stretchPastAllowance_ = false;
};

struct Outcome {
  bool started = false;
  int exitCode = -1;
  int chainEnds = 0;
  int64_t endMs = 0;
  int64_t longestStretchMs = 0;
  bool stretchPastAllowance = false;
  bool handlerInstalled = false;
  bool graphicsOpen = true;
  uint8_t textAttribute = 0;
  bool printScreenRestored = false;
  uint8_t cursorStart = 0;
  uint8_t cursorEnd = 0;
  std::string farewellRow;
  bool exerciseOpened = false;
  bool lineAnswered = false;
};

// Plays one case as the executable would, with the platform's own exit handler
// below the program's counting how often the chain reaches it; `trace` keeps the
// run's trace lines.
Outcome Play(const SoakCase& c, std::vector<std::string>* trace = nullptr) {
  test::SessionOptions options;
  options.adapter = c.adapter;
  options.clock = c.clock;
  options.firstParameter = c.word;
  options.trace = trace != nullptr;
  auto session = std::make_unique<test::Session>(c.script.text, options);
  Platform& platform = session->platform;
  RunawayGuard guard(session->backend, 2 * c.BoundMs() + 60'000);
  Outcome outcome;
  outcome.started = session->started;
  if (!outcome.started) return outcome;
  const InterruptVector bios = platform.machine.printScreenVector;
  platform.machine.exitProc = [&outcome] { ++outcome.chainEnds; };

  outcome.exitCode = session->Run(RunOptions{.seed = c.programSeed});
  if (trace != nullptr) {
    trace->clear();
    for (const test::TraceLine& t : session->Trace()) trace->push_back(t.line);
  }
  const ProgramState& state = session->state;
  outcome.endMs = session->backend.NowMs();
  outcome.longestStretchMs = guard.LongestStretchMs();
  outcome.stretchPastAllowance = guard.StretchPastItsAllowance();
  outcome.handlerInstalled = static_cast<bool>(state.saved.savedExitHandler);
  outcome.graphicsOpen = platform.graphics.open;
  outcome.textAttribute = TextAttr(platform);
  outcome.printScreenRestored = platform.machine.printScreenVector == bios;
  outcome.cursorStart = platform.machine.cursorStart;
  outcome.cursorEnd = platform.machine.cursorEnd;
  outcome.farewellRow = VisibleRowText(platform.console, 2);
  outcome.exerciseOpened = !Line(state.line.sheet, 1).expected.chars.empty();
  outcome.lineAnswered = state.tally.linesAttempted != 0;
  return outcome;
}

// What is wrong with a run's end, or empty.
std::string Faults(const SoakCase& c, const Outcome& o) {
  std::ostringstream out;
  if (!o.started) return "the backend did not start (malformed script?)\n";
  if (o.exitCode == ExitStatus(kRunawayExitCode)) {
    out << "still running at " << o.endMs << " ms, twice its bound: stopped\n";
  } else if (o.exitCode != 0) {
    out << "exit code " << o.exitCode << ", expected 0\n";
  }
  if (o.endMs > c.BoundMs()) out << "ended at " << o.endMs << " ms, past its bound\n";
  if (o.stretchPastAllowance) {
    out << "ran longer without waiting for a key than its keys allow (longest "
        << o.longestStretchMs << " ms)\n";
  }
  if (o.chainEnds != 1) out << "the exit chain reached its end " << o.chainEnds << " times\n";
  if (!o.handlerInstalled) out << "the program's exit handler was never installed\n";
  if (o.graphicsOpen) out << "graphics still open\n";
  if (o.textAttribute != 0x0F) out << "text attribute " << int{o.textAttribute} << "\n";
  if (!o.printScreenRestored) out << "print-screen vector not the BIOS one\n";
  if (o.cursorStart != 6 || o.cursorEnd != 7) {
    out << "cursor " << int{o.cursorStart} << ".." << int{o.cursorEnd} << "\n";
  }
  if (o.farewellRow != kFarewellLine) out << "row 2 is \"" << o.farewellRow << "\"\n";
  return out.str();
}

// Aborts the whole test binary, with the case that hangs, when one run takes more
// than its share of real time: a hang in-process would otherwise wait for the
// test runner's timeout and say nothing about the script.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Begin(std::string description) {
    std::lock_guard lock(mutex_);
    description_ = std::move(description);
    ++generation_;
    wake_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      const uint64_t seen = generation_;
      if (!wake_.wait_for(lock, limit_, [&] { return done_ || generation_ != seen; })) {
        std::fprintf(stderr, "soak run hangs (more than %lld s real time):\n%s",
                     static_cast<long long>(limit_.count()), description_.c_str());
        std::fflush(stderr);
        std::abort();
      }
    }
  }

  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string description_;
  uint64_t generation_ = 0;
  bool done_ = false;
  std::thread thread_;
};

TEST(Soak, RandomScriptsEndWithinTheirBoundAndRestoreTheMachineOnce) {
  const int runs = SoakRuns();
  std::mt19937_64 master(kSoakMasterSeed);
  Watchdog watchdog(std::chrono::seconds(KVADRUM_SOAK_SANITIZED ? 300 : 30));

  int failures = 0;
  int64_t virtualMs = 0;
  int64_t longestMs = 0;
  int64_t longestStretchMs = 0;
  double closestToBound = 0;  // the largest share of its allowance a run used
  int exercisesOpened = 0;
  int linesAnswered = 0;
  double slowestSeconds = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int run = 0; run < runs; ++run) {
    const SoakCase c = MakeSoakCase(master());
    watchdog.Begin(ReplayText(c));
    const auto runStart = std::chrono::steady_clock::now();
    const Outcome outcome = Play(c);
    slowestSeconds = std::max(
        slowestSeconds,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count());
    virtualMs += outcome.endMs;
    longestMs = std::max(longestMs, outcome.endMs);
    longestStretchMs = std::max(longestStretchMs, outcome.longestStretchMs);
    closestToBound =
        std::max(closestToBound, static_cast<double>(outcome.endMs - c.script.waitSumMs) /
                                     static_cast<double>(c.BoundMs() - c.script.waitSumMs));
    exercisesOpened += outcome.exerciseOpened;
    linesAnswered += outcome.lineAnswered;

    const std::string faults = Faults(c, outcome);
    if (faults.empty()) continue;
    ++failures;
    if (failures <= 5) {
      // Kept beside the test for replaying with the executable.
      const std::string kept = "soak-failure-" + std::to_string(c.caseSeed) + ".keys";
      std::ofstream(kept, std::ios::binary) << c.script.text;
      ADD_FAILURE() << "run " << run << ": " << faults << ReplayText(c, kept);
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "soak: %d runs in %.1f s (slowest %.3f s), %.1f virtual hours, longest run %.1f virtual "
      "min, at most %.0f %% of its allowance beyond its waits used, longest stretch without a key "
      "wait %.2f s; %d runs opened an exercise, "
      "%d answered a line in their last one\n",
      runs, seconds, slowestSeconds, virtualMs / 3.6e6, longestMs / 6e4, 100 * closestToBound,
      longestStretchMs / 1e3, exercisesOpened, linesAnswered);
  EXPECT_EQ(failures, 0) << "of " << runs << " runs";
}

// A few of the same scripts through the executable: it ends the same way and
// leaves the same trace as the in-process run, event for event.
TEST(Soak, TheExecutablePlaysTheScriptsAsTheInProcessRunDoes) {
  std::mt19937_64 master(kSoakMasterSeed);
  for (int run = 0; run < 20; ++run) {
    const SoakCase c = MakeSoakCase(master());
    SCOPED_TRACE(ReplayText(c));
    std::vector<std::string> inProcess;
    const Outcome outcome = Play(c, &inProcess);
    ASSERT_EQ(outcome.exitCode, 0);

    test::RunRequest request;
    request.keys = c.script.text;
    request.args = ProgramArguments(c);
    const test::ProgramRun binary = test::RunProgram(request);
    EXPECT_EQ(binary.exitCode, 0) << binary.err;
    ASSERT_FALSE(binary.trace.empty());
    EXPECT_EQ(binary.events.back().body, "exit 0");
    EXPECT_EQ(binary.trace, inProcess);
  }
}

}  // namespace
}  // namespace kv
