/*
 * Runs the program on a headless backend wrapped in a forwarding one, where Delay is the only call
 * that does more than pass through. Building a Session writes the key script to disk, sets up the
 * platform on the backend and starts it; Run then plays the program to its end and finishes the
 * backend. Platform, state and metrics belong to the Session, so a test can read them during a
 * delay and after Run.
 */
#pragma once
// The whole program run in-process on the headless backend, with a hook that
// sees every delay before it passes (a verdict's pause, say), so a test can look
// at the screen while the program waits there.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "state/program.h"
#include "app/program_run.h"
#include "platform/backends/headless/headless_backend.h"
#include "tests/support/temp_dir.h"

namespace kv::test {

class WatchingBackend final : public Backend {
 public:
  explicit WatchingBackend(HeadlessOptions options) : inner_(std::move(options)) {}
  bool Start(Platform& p, std::string& error) override { return inner_.Start(p, error); }
  void Finish(Platform& p) override { inner_.Finish(p); }
  int64_t NowMs() override { return inner_.NowMs(); }
  TimeOfDay ClockTime() override { return inner_.ClockTime(); }
  void Delay(Platform& p, int ms) override {
    // An empty std::function throws when called, so an unset hook is skipped.
    if (onDelay) onDelay(p, ms);
    inner_.Delay(p, ms);
  }
  void IdleKeyTest(Platform& p) override { inner_.IdleKeyTest(p); }
  void WaitForInput(Platform& p) override { inner_.WaitForInput(p); }
  bool KeysArrivingDuringATestCount() const override {
    return inner_.KeysArrivingDuringATestCount();
  }
  void SpeakerChanged(Platform& p) override { inner_.SpeakerChanged(p); }

  std::function<void(Platform&, int)> onDelay;

 private:
  HeadlessBackend inner_;
};

struct Session {
  explicit Session(const std::string& keys, HeadlessOptions options = {},
                   Adapter adapter = Adapter::Vga) {
    const auto dir = NewTestDir("session");
    options.keysPath = (dir / "keys.txt").string();
    // The temporary stream closes at the end of this statement, so the whole script is in the file
    // before Start.
    std::ofstream(options.keysPath) << keys;
    backend = std::make_unique<WatchingBackend>(options);
    InitPlatform(platform, *backend, adapter);
    std::string error;
    started = backend->Start(platform, error);
  }

  // Does not look at `started`; a test has to check that itself.
  int Run(RunOptions options = {}) {
    Program program{platform, state, metrics, options};
    const int code = RunUntilEnd(program);
    backend->Finish(platform);
    return code;
  }

  std::unique_ptr<WatchingBackend> backend;
  Platform platform;
  ProgramState state;
  ScreenMetrics metrics;
  bool started = false;
};

}  // namespace kv::test
