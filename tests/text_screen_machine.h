#pragma once
// An in-process machine on the headless backend for the text screens: a key
// script, the trace of what was written, and the text dumps of `shot` tokens.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "state/program.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace kv::test {

class TextScreenMachine {
 public:
  explicit TextScreenMachine(const std::string& keys, TimeOfDay clock = {10, 0, 0, 0})
      : dir_(NewDir()), backend_(Options(dir_, keys, clock)) {
    InitPlatform(platform, backend_, Adapter::Vga);
    std::string error;
    EXPECT_TRUE(backend_.Start(platform, error)) << error;
    state.foreColour = 15;
  }
  ~TextScreenMachine() {
    CloseTrace(platform.trace);
    std::filesystem::remove_all(dir_);
  }
  TextScreenMachine(const TextScreenMachine&) = delete;
  TextScreenMachine& operator=(const TextScreenMachine&) = delete;

  Program MakeProgram() { return Program{platform, state, metrics, {}}; }

  // The trace lines of one event kind, without their times.
  std::vector<std::string> Events(const std::string& event) {
    std::fflush(platform.trace.file);
    std::ifstream in(dir_ / "trace.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      const std::size_t space = line.find(' ');
      const std::string rest = line.substr(space + 1);
      if (rest.compare(0, event.size() + 1, event + " ") == 0 || rest == event) {
        lines.push_back(rest);
      }
    }
    return lines;
  }

  // The rows of the text dump that the token `shot name` wrote.
  std::vector<std::string> ShotRows(const std::string& name) const {
    std::ifstream in(dir_ / "shots" / (name + ".txt"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
  }

  Platform platform;
  ProgramState state;
  ScreenMetrics metrics;

 private:
  static std::filesystem::path NewDir() {
    const auto dir = test::NewTestDir("text");
    std::filesystem::create_directories(dir / "shots");
    return dir;
  }

  static HeadlessOptions Options(const std::filesystem::path& dir, const std::string& keys,
                                 TimeOfDay clock) {
    HeadlessOptions options;
    options.keysPath = (dir / "keys.txt").string();
    std::ofstream(options.keysPath) << keys;
    options.tracePath = (dir / "trace.txt").string();
    options.shotsDir = (dir / "shots").string();
    options.clock = clock;
    return options;
  }

  std::filesystem::path dir_;
  HeadlessBackend backend_;
};

}  // namespace kv::test
