// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The program run in-process on the headless backend: a key script, the trace
// and the text dumps of `shot` tokens in a folder of the session's own, and hooks
// on the backend that see every delay and every wait for a key before it passes
// (a verdict's pause, say), so a test can look at the screen while the program
// waits there. Run() plays the whole program as the executable does; MakeProgram()
// gives a program over the same records for calling one procedure.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/program_run.h"
#include "headless_backend.h"
#include "run/platform.h"
#include "state/program.h"
#include "support/machine/trace.h"

namespace kv::test {

// The headless backend with hooks.
class ObservedBackend final : public Backend {
 public:
  explicit ObservedBackend(HeadlessOptions options) : inner_(std::move(options)) {}
  bool Start(Platform& p, std::string& error) override { return inner_.Start(p, error); }
  void Finish(Platform& p) override { inner_.Finish(p); }
  int64_t NowMs() override { return inner_.NowMs(); }
  TimeOfDay ClockTime() override { return inner_.ClockTime(); }
  void Delay(Platform& p, int ms) override {
    if (onDelay) onDelay(p, ms);
    inner_.Delay(p, ms);
  }
  void IdleKeyTest(Platform& p) override {
    if (beforeWait) beforeWait(p);
    inner_.IdleKeyTest(p);
    if (afterWait) afterWait(p);
  }
  void IdleKeyTestUntil(Platform& p, const TimeOfDay& until) override {
    if (keyTestsOneAtATime) {
      IdleKeyTest(p);
      return;
    }
    if (beforeWait) beforeWait(p);
    inner_.IdleKeyTestUntil(p, until);
    if (afterWait) afterWait(p);
  }
  void IdleKeyTestUntilInput(Platform& p) override {
    if (keyTestsOneAtATime) {
      IdleKeyTest(p);
      return;
    }
    if (beforeWait) beforeWait(p);
    inner_.IdleKeyTestUntilInput(p);
    if (afterWait) afterWait(p);
  }
  void WaitForInput(Platform& p) override {
    if (beforeWait) beforeWait(p);
    inner_.WaitForInput(p);
    if (afterWait) afterWait(p);
  }
  bool KeysArrivingDuringATestCount() const override {
    return keysCountInTheirTest || inner_.KeysArrivingDuringATestCount();
  }
  void SpeakerChanged(Platform& p) override { inner_.SpeakerChanged(p); }

  // A key test that may wait until a given time passes as one plain key test
  // (10 ms), as every key test did before such waits existed.
  bool keyTestsOneAtATime = false;
  // A key typed while a key test waits counts for that test, as in a window or a
  // browser, where it arrives during the wait: the test ends with it at once.
  bool keysCountInTheirTest = false;
  // Before a delay of ms passes.
  std::function<void(Platform&, int ms)> onDelay;
  // Before and after the program waits for a key: a key test that found the buffer
  // empty, or a blocking read.
  std::function<void(Platform&)> beforeWait;
  std::function<void(Platform&)> afterWait;

 private:
  HeadlessBackend inner_;
};

struct SessionOptions {
  Adapter adapter = Adapter::Vga;
  TimeOfDay clock{10, 0, 0, 0};
  std::string firstParameter;  // the first word after the options, "SW" say
  bool trace = true;           // keep a trace in the session's folder
  std::string shotsDir;        // where `shot` writes; empty: the session's folder
};

class Session {
 public:
  explicit Session(const std::string& keys, SessionOptions options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // A program over the session's records for calling one procedure, the
  // foreground white as the title screen leaves it.
  Program MakeProgram();
  // The whole program to its end, as the executable runs it: the exit code, also
  // written to the trace as the `exit` event before the backend finishes.
  int Run(RunOptions options = {});

  // The trace written so far.
  std::vector<TraceLine> Trace();
  // The bodies (without their times) of the trace lines of one event.
  std::vector<std::string> Events(const std::string& event);
  // The rows of the text dump that the token `shot name` wrote.
  std::vector<std::string> ShotRows(const std::string& name) const;
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path shotsDir_;

 public:
  ObservedBackend backend;
  Platform platform;
  ProgramState state;
  ScreenMetrics metrics;
  bool started = false;
  std::string startError;
};

}  // namespace kv::test
