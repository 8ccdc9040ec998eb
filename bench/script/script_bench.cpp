// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// kvadrum_script_bench: the executable against big and endless input, with the
// wall time and peak memory of each run.
//
//   kvadrum_script_bench [--quick]
//
// --quick uses inputs of a few MB and leaves out the run to the WAV limit. Exits 1
// when a run ends otherwise than it must (the figures decide nothing).
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/machine/program_run.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  int code = -1;
  double seconds = 0;
  double peakMb = 0;
  // Without a signal this is counted from the start and equals seconds.
  double secondsAfterSignal = 0;
};

struct Request {
  std::vector<std::string> args;
  std::string stdinPath = "/dev/null";
  int signalAfterMs = 0;
};

// Starts the program in a child process, sends it SIGTERM after a pause if asked, and waits for
// its end. The clock starts before the fork, so the time includes starting the process.
Run RunProgram(const Request& request) {
  std::vector<std::string> args = {KVADRUM_BINARY};
  args.insert(args.end(), request.args.begin(), request.args.end());
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    kv::test::ExecWith(std::move(args), open(request.stdinPath.c_str(), O_RDONLY), null, null);
  }
  Clock::time_point signalled = start;
  if (request.signalAfterMs > 0) {
    usleep(static_cast<useconds_t>(request.signalAfterMs) * 1000);
    signalled = Clock::now();
    kill(pid, SIGTERM);
  }
  int status = 0;
  rusage usage{};
  // Waits without a time limit, so a program that never ends holds up the bench. The usage is that
  // of this child alone.
  wait4(pid, &status, 0, &usage);
  const auto end = Clock::now();
  Run run;
  // Follows the shell's convention: death by SIGTERM (15) gives 143. A program that catches the
  // signal and exits with 143 itself gives the same code.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.seconds = std::chrono::duration<double>(end - start).count();
  run.secondsAfterSignal = std::chrono::duration<double>(end - signalled).count();
  run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return run;
}

// Prints the figures but judges only the exit code; main gathers the results into its own exit
// status.
bool Report(std::string_view what, const Run& run, int expectedCode) {
  std::printf("%-58.*s exit %3d  %7.2f s  %7.1f MB peak\n", static_cast<int>(what.size()),
              what.data(), run.code, run.seconds, run.peakMb);
  if (run.code == expectedCode) return true;
  std::printf("  expected exit %d\n", expectedCode);
  return false;
}

// A script of `bytes` bytes of typed text and keys whose last line is refused, so
// that the whole script is read and checked before the run would start.
std::string WriteScript(const std::filesystem::path& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  const std::string line = "\"abcdefghij\" Enter wait 5 F2 Left Backspace \"xyz\" Esc\n";
  // Writes whole lines only, so the script may be up to one line longer than asked.
  for (std::size_t written = 0; written < bytes; written += line.size()) out << line;
  out << "unbekannt\n";
  return path.string();
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::string_view(argv[1]) == "--quick";
  const std::size_t megabyte = std::size_t{1} << 20;
  // Even the 50 MB script stays below the 64 MiB at which the next run expects a refusal, so here
  // the last line can be what is refused.
  const std::size_t scriptBytes = (quick ? 5 : 50) * megabyte;
  const auto dir =
      std::filesystem::temp_directory_path() / ("kvadrum-script-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  bool ok = true;

  const std::string script = WriteScript(dir / "script.keys", scriptBytes);
  const Run read = RunProgram({{"--headless", "--keys=" + script}});
  // &= evaluates its right side even when ok is already false, so a failure does not keep later
  // runs from being made and printed.
  ok &= Report(std::to_string(scriptBytes / megabyte) + " MB script, read and refused at its end",
               read, 2);
  // Bytes of peak memory for each byte of script: a 100 MB peak on the 50 MB script prints 2.00.
  std::printf("  peak memory / script size: %.2f\n",
              read.peakMb * static_cast<double>(megabyte) / static_cast<double>(scriptBytes));

  const std::string big = WriteScript(dir / "big.keys", 65 * megabyte);
  ok &= Report("65 MB script, refused at 64 MiB", RunProgram({{"--headless", "--keys=" + big}}), 2);
  std::filesystem::remove(big);

  {
    // The enclosing block closes the stream, so the whole line is in the file before the program
    // reads it.
    std::ofstream line(dir / "line.keys", std::ios::binary);
    const std::string piece(megabyte, 'x');
    for (std::size_t i = 0; i < (quick ? 4 : 40); ++i) line << piece;
  }
  Request streamed{{"--headless", "--keys=-"}, (dir / "line.keys").string()};
  ok &= Report(std::string(quick ? "4" : "40") + " MB line without an end on standard input",
               RunProgram(streamed), 2);
  // This input never ends, so the program must stop reading by itself for the run to finish.
  ok &= Report("/dev/zero as the script", RunProgram({{"--headless", "--keys=/dev/zero"}}), 2);

  // 31,536,000,000 ms are 365 days. The unnamed stream is closed at the end of the statement,
  // which writes the script out before it is used.
  std::ofstream(dir / "year.keys") << "wait 31536000000 Enter\n";
  const std::string year = (dir / "year.keys").string();
  Request signalled{{"--headless", "--keys=" + year, "--wav=/dev/null"}};
  signalled.signalAfterMs = 200;
  const Run stopped = RunProgram(signalled);
  // The pause of 200 ms is far shorter than the scripted wait, so the signal is what should end
  // this run.
  ok &= Report("a year's wait with sound, SIGTERM after 200 ms", stopped, 128 + SIGTERM);
  std::printf("  ended %.1f ms after the signal\n", stopped.secondsAfterSignal * 1000);
  if (!quick) {
    // The same script without a signal, left to end by itself with exit code 1.
    ok &= Report("a year's wait with sound to /dev/null: ends at the WAV limit",
                 RunProgram({{"--headless", "--keys=" + year, "--wav=/dev/null"}}), 1);
  }
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
