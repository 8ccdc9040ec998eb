// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Writes the histories that the report's check in Chromium looks at: one
// exercise, one day, one week of a small class and a school year.
//   kvadrum_report_samples DIR
#include <cstdio>
#include <filesystem>

#include "support/history/scripted_history.h"

namespace {

struct Sample {
  const char* file;
  std::vector<std::string> pupils;
  int days;
  int exercisesPerDay;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvadrum_report_samples DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const Sample samples[] = {
      {"eine-uebung.sqlite3", {"Lea Müller"}, 1, 1},
      {"ein-tag.sqlite3", {"Lea Müller"}, 1, 6},
      {"eine-woche.sqlite3", {"Lea Müller", "ben", "Ärger Anna"}, 5, 3},
      {"schuljahr.sqlite3", {"Lea Müller", "Zoë Ast"}, 190, 3},
  };
  for (const Sample& s : samples) {
    const auto file = dir / s.file;
    std::filesystem::remove(file);
    kv::test::ScriptedHistory script;
    script.pupils = s.pupils;
    script.days = s.days;
    script.exercisesPerDay = s.exercisesPerDay;
    script.synchronous = false;
    if (kv::test::WriteScriptedHistory(file, script) <= 0) {
      std::fprintf(stderr, "kvadrum_report_samples: %s not written\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
