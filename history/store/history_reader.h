// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Reading history files back for the report and the export.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "report/stored_records.h"

namespace kv {

struct HistoryRead {
  std::string problem;  // why the file could not be read (German / English); empty if it could
  // Values out of any sensible range (a tampered file), shown as "?": how many,
  // and the first of them said in a line (German / English); empty when none.
  std::string notice;
};

// Hands the exercises of `pupil` (all pupils when none) in the file at `path`
// to `sink` one at a time, in the order they were recorded, each with its judged
// lines. Exercises handed over before a failure stay handed over.
HistoryRead StreamHistory(const std::filesystem::path& path,
                          const std::optional<std::string>& pupil, const ExerciseSink& sink);

struct HistoryContents {
  std::vector<StoredExercise> exercises;  // in the order they were recorded
  std::string problem;                    // as HistoryRead's
  std::string notice;
};

// All of it at once, for a small history.
HistoryContents ReadHistory(const std::filesystem::path& path,
                            const std::optional<std::string>& pupil);

}  // namespace kv
