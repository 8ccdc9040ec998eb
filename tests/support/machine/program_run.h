// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Runs the real kvadrum2 executable, headless, and collects what it left behind.

#include <string>
#include <vector>

#include "support/files/file_text.h"
#include "support/machine/trace.h"

namespace kv::test {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::vector<std::string> trace;  // lines of the --trace file
  std::vector<TraceLine> events;   // the same lines read
  std::string shotsDir;
};

struct RunRequest {
  std::vector<std::string> args;  // besides --headless, --keys, --trace and --shots
  std::string keys;               // the key script
  bool headless = true;
  int signalAfterMs = 0;  // real milliseconds after start: `signal` to the program
  int signal = 15;
  std::string stdinText;  // for --keys=- runs: fed on standard input
  bool keysFromStdin = false;
  // A command the program runs under (setpriv with its arguments, say); its path in full.
  std::vector<std::string> prefix;
  bool trace = true;                // --trace into the run's folder (headless runs)
  std::string stdoutPath;           // standard output goes there instead of a file of the run
  bool stdoutClosedPipe = false;    // standard output is a pipe whose reader has left
  std::vector<int> ignoredSignals;  // ignored when the program starts (as under nohup)
  int killAfterMs = 0;  // real milliseconds after start: SIGKILL, for a run that must end
};

ProgramRun RunProgram(const RunRequest& request);
// In a child process: the program and its arguments `args` with standard input,
// output and error on the descriptors given; exit 127 when it cannot start.
[[noreturn]] void ExecWith(std::vector<std::string> args, int in, int out, int err);
ProgramRun RunHeadless(const std::string& keys, const std::vector<std::string>& args = {});

// Trace lines whose event (second field) is `event`.
std::vector<std::string> Events(const ProgramRun& run, const std::string& event);
// The `text` events: what the graphics kernel drew.
std::vector<TraceLine> TextEvents(const ProgramRun& run);
// The texts drawn at height y in a colour, from trace line `from` on, joined.
std::string JoinedText(const ProgramRun& run, int y, int colour, std::size_t from = 0,
                       std::size_t to = SIZE_MAX);
// The trace line index of the first line containing `needle` at or after `from`.
std::size_t FindLine(const ProgramRun& run, const std::string& needle, std::size_t from = 0);
// The event part (everything after the time) of every trace line.
std::vector<std::string> EventsWithoutTime(const ProgramRun& run);
// The rows of the text dump that `shot NAME` wrote.
std::vector<std::string> Rows(const ProgramRun& run, const std::string& shot);
// The events (without their time) after the first one equal to `after`; none if it is missing.
std::vector<std::string> EventsAfter(const ProgramRun& run, const std::string& after);
bool Contains(const std::vector<std::string>& lines, const std::string& line);

}  // namespace kv::test
