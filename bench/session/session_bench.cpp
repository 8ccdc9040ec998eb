// kvadrum_session_bench: a whole session of the program, headless, played by a
// pupil who answers 1,000 lines (one in ten wrong on purpose), and what it cost:
// processor time and peak memory, against the targets of 1 s and 20 MB.
//
//   kvadrum_session_bench [--lines=N] [--adapter=NAME] [--seed=N]
//
// Exits 1 when the session did not run as planned (the targets do not decide it).
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/program_run.h"
#include "bench/session/pupil_backend.h"
#include "platform/adapters.h"
#include "services/services.h"
#include "state/program.h"

namespace kv {
namespace {

constexpr double kCpuTargetSeconds = 1.0;
constexpr double kMemoryTargetMb = 20.0;

struct BenchOptions {
  int lines = 1000;
  Adapter adapter = Adapter::Vga;
  uint64_t seed = 1;
};

bool ParseOptions(int argc, char** argv, BenchOptions& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--lines=")) {
      out.lines = std::atoi(argv[i] + 8);
      if (out.lines < 1) return false;
    } else if (arg.starts_with("--adapter=")) {
      const auto adapter = AdapterFromName(arg.substr(10));
      if (!adapter || *adapter == Adapter::None) return false;
      out.adapter = *adapter;
    } else if (arg.starts_with("--seed=")) {
      out.seed = std::strtoull(argv[i] + 7, nullptr, 10);
    } else {
      return false;
    }
  }
  return true;
}

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

const char* Verdict(bool met) {
  return met ? "PASS" : "MISS";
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

  rusage before{};
  getrusage(RUSAGE_SELF, &before);

  auto state = std::make_unique<ProgramState>();
  auto metrics = std::make_unique<ScreenMetrics>();
  PupilPlan plan;
  plan.lines = options.lines;
  PupilBackend pupil(*state, plan);
  Platform platform;
  InitPlatform(platform, pupil, options.adapter);
  Program program{platform, *state, *metrics, RunOptions{.seed = options.seed}};
  const int exitCode = RunUntilEnd(program);

  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  const double cpuSeconds = CpuSeconds(after) - CpuSeconds(before);
  const double peakMb = static_cast<double>(after.ru_maxrss) / 1024.0;  // kilobytes on Linux

  const PupilTally& tally = pupil.Tally();
  const int64_t virtualSeconds = pupil.NowMs() / 1000;
  const bool farewell = VisibleRowText(platform.console, 2) == kFarewellLine;
  const bool complete =
      exitCode == 0 && tally.fault.empty() && tally.linesAnswered >= options.lines && farewell;

  std::printf("KVADRUM 2 session benchmark (%s, seed %llu)\n",
              std::string(ModeOf(options.adapter)->optionName).c_str(),
              static_cast<unsigned long long>(options.seed));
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
  std::printf("  exit code:         %d%s\n", exitCode, farewell ? ", farewell shown" : "");
  std::printf("  CPU time:          %.3f s   (target < %.0f s)    %s\n", cpuSeconds,
              kCpuTargetSeconds, Verdict(cpuSeconds < kCpuTargetSeconds));
  std::printf("  peak memory:       %.1f MB  (target < %.0f MB)   %s\n", peakMb, kMemoryTargetMb,
              Verdict(peakMb < kMemoryTargetMb));
  if (!tally.fault.empty()) std::printf("  the pupil gave up: %s\n", tally.fault.c_str());
  if (!complete) std::printf("  SESSION INCOMPLETE\n");
  return complete ? 0 : 1;
}
