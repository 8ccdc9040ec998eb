// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Prints what the history costs: the time to record one judged line (the
// trainer's own path: a transaction committed to the disk) and the wall time and
// peak memory of kvadrum2 --report and --export (CSV and workbook) over a
// history of many exercises, beside their targets.
//
//   kvadrum_history_bench [--exercises=10000] [--attempts=2000] [--dir=DIR]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "store/sqlite_recorder.h"
#include "support/files/temp_dir.h"
#include "support/history/scripted_history.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads a number from the first argument of the form name=value. A value that does not start with
// a number gives 0, not the fallback, because atoi reports no error.
int Option(int argc, char** argv, const std::string& name, int fallback) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Searching backwards from position 0 can match only at the start, so it is a prefix test. The
    // "=" is part of the prefix, which keeps a longer option name from matching a shorter one.
    if (arg.rfind(name + "=", 0) == 0) return std::atoi(arg.c_str() + name.size() + 1);
  }
  return fallback;
}

std::filesystem::path Folder(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--dir=", 0) == 0) return arg.substr(6);
  }
  return kv::test::NewTestDir("history-bench");
}

// Records the same wrong answer again and again and times each call on its own, so that the
// slowest commits show up beside the mean.
void BenchRecording(const std::filesystem::path& dir, int attempts) {
  std::ostringstream messages;
  auto recorder = kv::OpenHistoryRecorder(dir / "recording.sqlite3", "bench", messages);
  recorder->BeginExercise({'5', true, true});
  std::vector<double> times;
  kv::LineAttempt attempt;
  attempt.task = "(3a²-2b)²";
  attempt.answer = "9a⁴+4b²";
  // The verdict and the mistake are set by hand and nothing judges the answer here. They fit it:
  // the full square also has the double product -12a²b.
  attempt.verdict = kv::LineVerdict::NotAccepted;
  attempt.mistake = kv::Mistake::MissingDoubleProduct;
  kv::ExerciseTally tally;
  for (int i = 0; i < attempts; ++i) {
    attempt.line = i % 5 + 1;
    attempt.sheet = i / 5 + 1;
    ++tally.linesAttempted;
    const auto start = Clock::now();
    recorder->RecordAttempt(attempt, tally);
    times.push_back(MsSince(start));
  }
  recorder->EndExercise(tally, kv::ExerciseEnding::Aborted);
  // Sorting lets the figures be read by index: of 2000 times, the median is at 1000 and the 99th
  // percentile at 1980.
  std::ranges::sort(times);
  double sum = 0;
  for (const double t : times) sum += t;
  std::printf("recording: %d attempts, mean %.3f ms, median %.3f ms, p99 %.3f ms, max %.3f ms%s\n",
              attempts, sum / attempts, times[times.size() / 2], times[times.size() * 99 / 100],
              times.back(), messages.str().empty() ? "" : " (failed)");
}

struct Measured {
  double ms = 0;
  double peakMiB = 0;
  bool ok = false;
};

// Runs kvadrum2 with `args`, its standard output thrown away: wall time and the
// peak of its resident memory.
Measured RunKvadrum(const std::vector<std::string>& args) {
  std::vector<std::string> words = {KVADRUM_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so words must be complete by now: adding to it
  // later could move them.
  for (std::string& word : words) argv.push_back(word.data());
  // The argument array of a spawned program must end with a null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only descriptor 1 is redirected; standard error is inherited, so the program's error messages
  // still reach the terminal.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  Measured m;
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child. RUSAGE_CHILDREN would give the largest peak of all
    // children so far, and a small run after a big one would look big.
    if (wait4(pid, &status, 0, &usage) == pid) {
      m.ms = MsSince(start);
      // Linux gives ru_maxrss in kilobytes.
      m.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
      m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return m;
}

// Writes one history and runs the report and both exports over it, so that their figures rest on
// the same data.
void BenchReport(const std::filesystem::path& dir, int exercises) {
  const auto history = dir / "class.sqlite3";
  kv::test::ScriptedHistory script;
  script.pupils = {"lea", "max", "Jürgen", "Zoë"};
  script.exercisesPerDay = 5;
  // Whole days only: 10,000 exercises at 5 a day for 4 pupils make 500 days. A request that does
  // not divide evenly is rounded down, and a small one still gets one day.
  script.days = std::max(1, exercises / (5 * static_cast<int>(script.pupils.size())));
  script.synchronous = false;
  const auto made = Clock::now();
  const int lines = kv::test::WriteScriptedHistory(history, script);
  // The real number after the rounding, which the output quotes instead of the requested one.
  const int written = script.days * script.exercisesPerDay * static_cast<int>(script.pupils.size());
  std::printf("history: %d exercises, %d lines, %.0f kB, written in %.0f ms\n", written, lines,
              static_cast<double>(std::filesystem::file_size(history)) / 1024.0, MsSince(made));
  struct Command {
    const char* name;
    const char* option;
    const char* file;
    // 0 means no target, and none is printed.
    double targetMs;
  };
  // The targets hold for 100,000 exercises; every run must peak under 64 MiB.
  for (const Command& c : {Command{"--report", "--report --output=", "r.html", 1000},
                           Command{"--export", "--export=", "r.csv", 2000},
                           Command{"--export (workbook)", "--export=", "r.xlsx", 0}}) {
    const std::string target = (dir / c.file).string();
    std::vector<std::string> args = {"--history=" + history.string()};
    // The report's option text is only a marker: its switch and its output path must be two
    // arguments. The exports join the path directly to their option.
    if (std::string(c.option) == "--report --output=") {
      args.emplace_back("--report");
      args.push_back("--output=" + target);
    } else {
      args.push_back(c.option + target);
    }
    // The median of three runs: other work on the machine makes single runs noisy.
    std::vector<Measured> runs;
    for (int round = 0; round < 3; ++round) runs.push_back(RunKvadrum(args));
    std::sort(runs.begin(), runs.end(),
              [](const Measured& a, const Measured& b) { return a.ms < b.ms; });
    Measured m = runs[1];
    // The time stays that of the median run, but the memory is the largest of the three and one
    // failed run fails the whole measurement.
    for (const Measured& run : runs) {
      m.peakMiB = std::max(m.peakMiB, run.peakMiB);
      m.ok = m.ok && run.ok;
    }
    std::error_code error;
    // With an error code a missing output does not throw: the line shows 0 kB and is marked as
    // failed, and the remaining commands still run.
    const auto size = std::filesystem::file_size(target, error);
    std::printf("%s over %d exercises: %.0f ms (median of 3; %.0f–%.0f)", c.name, written, m.ms,
                runs.front().ms, runs.back().ms);
    if (c.targetMs > 0) std::printf(" (target at 100,000: %.0f ms)", c.targetMs);
    std::printf(", peak %.1f MiB (target < 64), %.0f kB%s\n", m.peakMiB,
                error ? 0.0 : static_cast<double>(size) / 1024.0,
                m.ok && !error ? "" : " (failed)");
  }
}

}  // namespace

// The folder has to exist before either part puts its database there. The exit status is 0
// whatever the runs gave; a failure shows only in the printed lines.
int main(int argc, char** argv) {
  const std::filesystem::path dir = Folder(argc, argv);
  std::filesystem::create_directories(dir);
  BenchRecording(dir, Option(argc, argv, "--attempts", 2000));
  BenchReport(dir, Option(argc, argv, "--exercises", 10000));
  return 0;
}
