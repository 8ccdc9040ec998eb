// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// kvadrum_session_bench: whole sessions of the program, headless, and what they
// cost in processor time, against the targets:
//   - a pupil who answers 1,000 lines (one in ten wrong on purpose): at most
//     0.15 s, and a peak memory below 20 MB;
//   - the same session with 300 ms of thinking before every key: at most 1.3
//     times the session without any;
//   - one virtual hour of waiting in the answer editor: at most 0.1 s.
// Each figure is the median of three runs (other work on the machine makes single
// runs noisy); processor time, not wall time.
//
//   kvadrum_session_bench [--lines=N] [--adapter=NAME] [--seed=N]
//
// Exits 1 when a session did not run as planned (the targets do not decide it).
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "app/program_run.h"
#include "bench/session/pupil_backend.h"
#include "bench/support/bench_options.h"
#include "graphics/adapters.h"
#include "headless_backend.h"
#include "services/services.h"
#include "state/program.h"

namespace kv {
namespace {

// The figures' targets.
struct Targets {
  double sessionSeconds = 0.15;  // processor time of the whole session
  double memoryMb = 20.0;        // peak resident memory
  double thinkingRatio = 1.3;    // a session with thinking against one without
  double hourSeconds = 0.1;      // an hour of thinking over one line
};
constexpr Targets kTargets;
constexpr int kThinkingMs = 300;
constexpr int kRuns = 3;

struct BenchOptions {
  int lines = 1000;
  Adapter adapter = Adapter::Vga;
  uint64_t seed = 1;
};

bool ParseOptions(int argc, char** argv, BenchOptions& out) {
  using bench::NumberIn;
  using bench::OptionValue;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (const auto lines = OptionValue(arg, "lines")) {
      const auto n = NumberIn(*lines, 1, std::numeric_limits<int>::max());
      if (!n) return false;
      out.lines = *n;
    } else if (const auto name = OptionValue(arg, "adapter")) {
      const auto adapter = AdapterFromName(*name);
      if (!adapter || *adapter == Adapter::None) return false;
      out.adapter = *adapter;
    } else if (const auto seed = OptionValue(arg, "seed")) {
      const auto n = NumberIn(*seed, uint64_t{0}, std::numeric_limits<uint64_t>::max());
      if (!n) return false;
      out.seed = *n;
    } else {
      return false;
    }
  }
  return true;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct SessionResult {
  double cpuSeconds = 0;
  bool complete = false;
  PupilTally tally;
  int exitCode = 0;
  int64_t virtualMs = 0;
  bool farewell = false;
};

SessionResult PlaySession(const BenchOptions& options, const PupilPlan& plan) {
  auto state = std::make_unique<ProgramState>();
  auto metrics = std::make_unique<ScreenMetrics>();
  PupilBackend pupil(*state, plan);
  Platform platform;
  InitPlatform(platform, pupil, options.adapter);
  Program program{platform, *state, *metrics, RunOptions{.seed = options.seed}};
  SessionResult result;
  const double before = CpuSeconds();
  result.exitCode = ExitStatus(RunUntilEnd(program));
  result.cpuSeconds = CpuSeconds() - before;
  result.tally = pupil.Tally();
  result.virtualMs = pupil.NowMs();
  result.farewell = VisibleRowText(platform.console, 2) == kFarewellLine;
  result.complete = result.exitCode == 0 && result.tally.fault.empty() &&
                    result.tally.linesAnswered >= plan.lines && result.farewell;
  return result;
}

// The median run of kRuns.
SessionResult MedianSession(const BenchOptions& options, const PupilPlan& plan) {
  std::array<SessionResult, kRuns> runs;
  for (SessionResult& run : runs) run = PlaySession(options, plan);
  std::sort(runs.begin(), runs.end(), [](const SessionResult& a, const SessionResult& b) {
    return a.cpuSeconds < b.cpuSeconds;
  });
  const bool allComplete =
      std::all_of(runs.begin(), runs.end(), [](const SessionResult& r) { return r.complete; });
  SessionResult median = runs[kRuns / 2];
  median.complete = allComplete;
  return median;
}

// The title, training area 3 confirmed, an hour in the answer editor, then the
// exercise aborted: on the headless backend with a key script, as the executable
// runs it. Negative when it did not run.
double HourInTheEditorSeconds(const BenchOptions& options) {
  const std::filesystem::path script = std::filesystem::temp_directory_path() /
                                       ("kvadrum_bench_hour_" + std::to_string(getpid()) + ".keys");
  std::ofstream(script) << "wait 100 Enter wait 100 \"3\" wait 50 \"j\" wait 300\n"
                           "wait 3600000 Esc \"j\" wait 100 Esc\n";
  auto state = std::make_unique<ProgramState>();
  auto metrics = std::make_unique<ScreenMetrics>();
  HeadlessOptions headless;
  headless.keysPath = script.string();
  HeadlessBackend backend(headless);
  Platform platform;
  InitPlatform(platform, backend, options.adapter);
  std::string error;
  double seconds = -1;
  if (backend.Start(platform, error)) {
    Program program{platform, *state, *metrics, RunOptions{.seed = options.seed}};
    const double before = CpuSeconds();
    const int exitCode = ExitStatus(RunUntilEnd(program));
    seconds = CpuSeconds() - before;
    backend.Finish(platform);
    if (exitCode != 0 || backend.NowMs() < 3600000) seconds = -1;
  }
  std::filesystem::remove(script);
  return seconds;
}

double MedianHourSeconds(const BenchOptions& options) {
  std::array<double, kRuns> runs{};
  for (double& run : runs) run = HourInTheEditorSeconds(options);
  std::sort(runs.begin(), runs.end());
  return runs[0] < 0 ? -1 : runs[kRuns / 2];
}

PupilPlan PausesBeforeEveryKey(int lines, int ms) {
  PupilPlan plan;
  plan.lines = lines;
  plan.keyMs = ms;
  plan.lineEndMs = ms;
  plan.screenMs = ms;
  return plan;
}

void PrintSession(const SessionResult& s) {
  const PupilTally& tally = s.tally;
  const int64_t virtualSeconds = s.virtualMs / 1000;
  std::printf("  lines answered:    %d (%d wrong on purpose)\n", tally.linesAnswered,
              tally.linesWrongOnPurpose);
  std::printf("  lines accepted:    %d\n", tally.linesAccepted);
  std::printf("  right lines rejected: %d\n", tally.rightLinesRejected);
  std::printf("  exercises:         %d (%d ended at the top tempo)\n", tally.exercises,
              tally.exercisesAtTopTempo);
  std::printf(
      "  virtual time:      %lld min %02lld s (longest stretch without a key wait %.2f s)\n",
      static_cast<long long>(virtualSeconds / 60), static_cast<long long>(virtualSeconds % 60),
      static_cast<double>(tally.longestStretchMs) / 1000.0);
  std::printf("  exit code:         %d%s\n", s.exitCode, s.farewell ? ", farewell shown" : "");
  if (!tally.fault.empty()) std::printf("  the pupil gave up: %s\n", tally.fault.c_str());
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  using namespace kv;
  BenchOptions options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: kvadrum_session_bench [--lines=N] [--adapter=NAME] [--seed=N]\n");
    return 2;
  }

  PupilPlan plan;
  plan.lines = options.lines;
  const SessionResult session = MedianSession(options, plan);
  const SessionResult quick = MedianSession(options, PausesBeforeEveryKey(options.lines, 0));
  const SessionResult thinking =
      MedianSession(options, PausesBeforeEveryKey(options.lines, kThinkingMs));
  const double hour = MedianHourSeconds(options);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  const double ratio = quick.cpuSeconds > 0 ? thinking.cpuSeconds / quick.cpuSeconds : 0;
  const double lines = options.lines;

  std::printf("KVADRUM 2 session benchmark (%s, seed %llu; medians of %d runs)\n",
              std::string(ModeOf(options.adapter)->optionName).c_str(),
              static_cast<unsigned long long>(options.seed), kRuns);
  PrintSession(session);
  std::printf("  CPU time:          %.3f s   (target <= %.2f s)   %s\n", session.cpuSeconds,
              kTargets.sessionSeconds,
              bench::Verdict(session.cpuSeconds <= kTargets.sessionSeconds));
  std::printf("  peak memory:       %.1f MB  (target < %.0f MB)   %s\n", peakMb, kTargets.memoryMb,
              bench::Verdict(peakMb < kTargets.memoryMb));
  std::printf("  without pauses:    %.3f s, %.3f ms a line (%lld s virtual)\n", quick.cpuSeconds,
              1000 * quick.cpuSeconds / lines, static_cast<long long>(quick.virtualMs / 1000));
  std::printf("  %d ms before each key: %.3f s, %.3f ms a line (%lld s virtual)\n", kThinkingMs,
              thinking.cpuSeconds, 1000 * thinking.cpuSeconds / lines,
              static_cast<long long>(thinking.virtualMs / 1000));
  std::printf("  thinking / none:   %.2f x   (target <= %.1f x)    %s\n", ratio,
              kTargets.thinkingRatio, bench::Verdict(ratio <= kTargets.thinkingRatio));
  std::printf("  an hour in the answer editor: %.3f s   (target <= %.1f s)   %s\n", hour,
              kTargets.hourSeconds, bench::Verdict(hour >= 0 && hour <= kTargets.hourSeconds));
  const bool complete = session.complete && quick.complete && thinking.complete && hour >= 0;
  if (!quick.complete || !thinking.complete) std::printf("  a paced session did not complete\n");
  if (hour < 0) std::printf("  the hour in the answer editor did not run as planned\n");
  if (!complete) std::printf("  SESSION INCOMPLETE\n");
  return complete ? 0 : 1;
}
