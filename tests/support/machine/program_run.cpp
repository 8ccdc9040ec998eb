// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "support/machine/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/files/temp_dir.h"

namespace kv::test {

// Runs a program in a child process and gathers what it left behind. RunProgram lays out the run's
// folder and input files, then forks; the child goes through ExecProgram into ExecWith, while the
// parent feeds standard input, sends signals and waits. Only after the wait are the output files
// read into a ProgramRun, which the query functions further down search.
void ExecWith(std::vector<std::string> args, int in, int out, int err) {
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must stay unchanged until execv, which
  // also needs the closing null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  // Reached only when execv fails. _exit skips the exit handlers and stdio buffers that fork
  // copied from the parent, which exit would run and flush a second time.
  _exit(127);
}
namespace {

std::string NewTempDir() {
  return NewTestDir("run").string();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

namespace {

// The prefix comes first, so a wrapping command becomes argv[0] and gets the binary's path as an
// argument. Without headless, neither the key script nor the trace and shots options are passed.
std::vector<std::string> ProgramArgs(const RunRequest& request, const std::string& dir,
                                     const std::string& shotsDir) {
  std::vector<std::string> args = request.prefix;
  args.emplace_back(KVADRUM_BINARY);
  if (request.headless) {
    args.push_back("--headless");
    if (request.keysFromStdin) {
      args.push_back("--keys=-");
    } else {
      WriteFile(dir + "/keys.txt", request.keys);
      args.push_back("--keys=" + dir + "/keys.txt");
    }
    if (request.trace) args.push_back("--trace=" + dir + "/trace.txt");
    args.push_back("--shots=" + shotsDir);
  }
  args.insert(args.end(), request.args.begin(), request.args.end());
  return args;
}

// In the child: standard input, output and error as asked, then the program.
[[noreturn]] void ExecProgram(const RunRequest& request, std::vector<std::string> args,
                              const std::string& dir, const int stdinPipe[2], int stdoutPipe) {
  const int in =
      request.keysFromStdin ? stdinPipe[0] : open((dir + "/stdin.txt").c_str(), O_RDONLY);
  // If the child kept its own copy of the write end, it would never see the end of its input.
  if (request.keysFromStdin) close(stdinPipe[1]);
  // An ignored signal stays ignored across execv, whereas a handler would be reset.
  for (const int ignored : request.ignoredSignals) signal(ignored, SIG_IGN);
  const std::string outPath = request.stdoutPath.empty() ? dir + "/out.txt" : request.stdoutPath;
  const int out = request.stdoutClosedPipe
                      ? stdoutPipe
                      : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open((dir + "/err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ExecWith(std::move(args), in, out, err);
}

// The program's wait status; after killAfterMs (when set) it is killed first.
int WaitForEnd(pid_t pid, int killAfterMs) {
  int status = 0;
  if (killAfterMs == 0) {
    waitpid(pid, &status, 0);
    return status;
  }
  // waitpid gives 0 while the child runs, so the loop goes on after SIGKILL until the child is
  // reaped. With killAfterMs 25, the passes at 0, 10 and 20 only sleep and the one at 30 kills.
  for (int waitedMs = 0; waitpid(pid, &status, WNOHANG) == 0; waitedMs += 10) {
    if (waitedMs >= killAfterMs) kill(pid, SIGKILL);
    usleep(10000);
  }
  return status;
}

}  // namespace

ProgramRun RunProgram(const RunRequest& request) {
  const std::string dir = NewTempDir();
  ProgramRun run;
  run.shotsDir = dir + "/shots";
  std::filesystem::create_directories(run.shotsDir);
  std::vector<std::string> args = ProgramArgs(request, dir, run.shotsDir);
  WriteFile(dir + "/stdin.txt", request.stdinText);

  int stdinPipe[2] = {-1, -1};
  if (request.keysFromStdin && pipe(stdinPipe) != 0) return run;
  int stdoutPipe[2] = {-1, -1};
  if (request.stdoutClosedPipe && pipe(stdoutPipe) != 0) return run;
  // With the read end closed before the fork, neither process holds a reader and the child's
  // writes to the pipe fail.
  if (request.stdoutClosedPipe) close(stdoutPipe[0]);
  const pid_t pid = fork();
  if (pid == 0) ExecProgram(request, std::move(args), dir, stdinPipe, stdoutPipe[1]);
  if (request.stdoutClosedPipe) close(stdoutPipe[1]);
  if (request.keysFromStdin) {
    // A program that stops reading (a refused script) makes the write fail, not this process.
    signal(SIGPIPE, SIG_IGN);
    // A read end left open here would still count as a reader after the child has gone, and the
    // write could block instead of failing.
    close(stdinPipe[0]);
    const std::string& text = request.stdinText;
    if (!text.empty() && write(stdinPipe[1], text.data(), text.size()) < 0) kill(pid, SIGKILL);
  }
  if (request.signalAfterMs > 0) {
    usleep(static_cast<useconds_t>(request.signalAfterMs) * 1000);
    kill(pid, request.signal);
  }
  // Standard input stays open until the signal was sent, so the program is still waiting for it.
  if (request.keysFromStdin) close(stdinPipe[1]);
  const int status = WaitForEnd(pid, request.killAfterMs);
  // Exit statuses end at 255, so adding 1000 keeps deaths by signal apart: SIGKILL (9) gives 1009,
  // SIGTERM (15) gives 1015.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  run.out = ReadFile(dir + "/out.txt");
  run.err = ReadFile(dir + "/err.txt");
  run.trace = ReadLines(dir + "/trace.txt");
  run.events = ParseTrace(run.trace);
  return run;
}

ProgramRun RunHeadless(const std::string& keys, const std::vector<std::string>& args) {
  RunRequest request;
  request.keys = keys;
  request.args = args;
  return RunProgram(request);
}

std::vector<std::string> Events(const ProgramRun& run, const std::string& event) {
  std::vector<std::string> found;
  for (const TraceLine& t : run.events) {
    if (t.event == event) found.push_back(t.line);
  }
  return found;
}

std::vector<TraceLine> TextEvents(const ProgramRun& run) {
  return EventsNamed(run.events, "text");
}

std::string JoinedText(const ProgramRun& run, int y, int colour, std::size_t from, std::size_t to) {
  return JoinedText(run.events, y, colour, from, to);
}

std::size_t FindLine(const ProgramRun& run, const std::string& needle, std::size_t from) {
  return FindLine(run.events, needle, from);
}

std::vector<std::string> EventsWithoutTime(const ProgramRun& run) {
  return Bodies(run.events);
}

std::vector<std::string> Rows(const ProgramRun& run, const std::string& shot) {
  return ReadLines(run.shotsDir + "/" + shot + ".txt");
}

std::vector<std::string> EventsAfter(const ProgramRun& run, const std::string& after) {
  const std::vector<std::string> events = EventsWithoutTime(run);
  // The whole body must match: in "key 13", "shot a", "key 27", searching for "shot a" leaves just
  // "key 27".
  const auto at = std::find(events.begin(), events.end(), after);
  if (at == events.end()) return {};
  return {at + 1, events.end()};
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace kv::test
