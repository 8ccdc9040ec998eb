// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A history written as the trainer writes it, for the report's tests and its
// benchmark: several pupils, exercises on consecutive days, right lines and wrong
// lines of every kind of mistake, each diagnosed as the program does.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {

struct ScriptedHistory {
  std::vector<std::string> pupils;
  int days = 5;
  int exercisesPerDay = 2;
  int linesPerExercise = 12;
  uint64_t seed = 1;
  // Each line committed to the disk, as the trainer does; off makes big files fast.
  bool synchronous = true;
};

// Adds the exercises to the history file at `file` (made when missing). Returns
// the number of lines written.
int WriteScriptedHistory(const std::filesystem::path& file, const ScriptedHistory& script);

// The wrong lines the script types, one or more per kind of mistake.
struct ScriptedTask {
  const char* task;
  const char* expected;
  char level;
};
struct WrongLine {
  ScriptedTask task;
  const char* typed;
};
const std::vector<WrongLine>& ScriptedWrongLines();

}  // namespace kv::test
