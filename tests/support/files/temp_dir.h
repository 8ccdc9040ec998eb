// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A fresh folder for one test run inside a folder of this test process, which is
// removed when the process ends, so the tests leave nothing behind in /tmp.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {

inline std::filesystem::path NewTestDir(const std::string& label) {
  struct ProcessDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kvadrum-tests-" + std::to_string(::getpid()));
    ~ProcessDir() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static ProcessDir processDir;
  static std::atomic<int> counter{0};
  const auto dir = processDir.path / (label + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  return dir;
}

// The names of what stands in `dir`, sorted: what a run left behind.
inline std::vector<std::string> NamesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kv::test
