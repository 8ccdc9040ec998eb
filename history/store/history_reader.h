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

// Hands the exercises of `pupil` (all pupils when none) in the file at `path`
// to `sink` one at a time, in the order they were recorded, each with its judged lines. Returns why
// the file could not be read (German / English), or nothing; exercises handed over before a failure
// stay handed over.
std::optional<std::string> StreamHistory(const std::filesystem::path& path,
                                         const std::optional<std::string>& pupil,
                                         const ExerciseSink& sink);

struct HistoryContents {
  std::vector<StoredExercise> exercises;  // in the order they were recorded
  std::string problem;  // why the file could not be read (German / English); empty if it could
};

// All of it at once, for a small history.
HistoryContents ReadHistory(const std::filesystem::path& path,
                            const std::optional<std::string>& pupil);

}  // namespace kv
