// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "support/program/session.h"

#include <cstdio>
#include <fstream>

#include "support/files/temp_dir.h"

namespace kv::test {
namespace {

// Plays a key script in-process and reads back what it traced and dumped. The script is written
// here while the backend is being constructed, so dir_ and shotsDir_ must be declared before
// backend. Run and MakeProgram work on the same platform, state and metrics, so changes made
// through one program are seen by the next.
HeadlessOptions Options(const std::filesystem::path& dir, const std::filesystem::path& shots,
                        const std::string& keys, const SessionOptions& options) {
  HeadlessOptions headless;
  headless.keysPath = (dir / "keys.txt").string();
  std::ofstream(headless.keysPath, std::ios::binary) << keys;
  headless.clock = options.clock;
  headless.shotsDir = shots.string();
  if (options.trace) headless.tracePath = (dir / "trace.txt").string();
  return headless;
}

}  // namespace

Session::Session(const std::string& keys, SessionOptions options)
    : dir_(NewTestDir("session")),
      shotsDir_(options.shotsDir.empty() ? dir_ / "shots"
                                         : std::filesystem::path(options.shotsDir)),
      backend(Options(dir_, shotsDir_, keys, options)) {
  std::filesystem::create_directories(shotsDir_);
  InitPlatform(platform, backend, options.adapter);
  state.display.firstParameter = options.firstParameter;
  started = backend.Start(platform, startError);
}

// The trace is closed before its folder goes. The error_code overload reports a failed removal
// without throwing from the destructor.
Session::~Session() {
  CloseTrace(platform.trace);
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

Program Session::MakeProgram() {
  state.display.foreColour = 15;
  return Program{platform, state, metrics, {}};
}

int Session::Run(RunOptions options) {
  Program program{platform, state, metrics, options};
  const int code = ExitStatus(RunUntilEnd(program));
  // The exit event has to be written before CloseTrace, or it would be missing from the trace
  // file.
  TraceEvent(platform, "exit", std::to_string(code));
  backend.Finish(platform);
  CloseTrace(platform.trace);
  return code;
}

std::vector<TraceLine> Session::Trace() {
  // The file is read again by its path, so lines still in the open stream's buffer would otherwise
  // be missed.
  if (platform.trace.file != nullptr) std::fflush(platform.trace.file);
  return ParseTrace(ReadLines((dir_ / "trace.txt").string()));
}

std::vector<std::string> Session::Events(const std::string& event) {
  return Bodies(EventsNamed(Trace(), event));
}

std::vector<std::string> Session::ShotRows(const std::string& name) const {
  return ReadLines((shotsDir_ / (name + ".txt")).string());
}

}  // namespace kv::test
