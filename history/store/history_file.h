// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The history file: where it lies, opening it to record (the folder and the file
// made, the schema brought up to date) and opening it to read (nothing changed).

#include <filesystem>
#include <string>

#include "store/sqlite_handle.h"
#include "text/bilingual.h"

namespace kv {

// The schema this build writes (PRAGMA user_version); a file with a newer one is
// read but never written.
inline constexpr int64_t kHistorySchemaVersion = 1;
// PRAGMA application_id of a history file: "KVD2".
inline constexpr int64_t kHistoryApplicationId = 0x4B564432;

// $XDG_DATA_HOME/kvadrum2/history.sqlite3, or ~/.local/share/... when the variable
// is unset, empty or not an absolute path (either argument may be null); empty when
// neither is known.
std::filesystem::path DefaultHistoryPath(const char* xdgDataHome, const char* home);

struct OpenedHistory {
  Database db;
  // Why the file cannot be used, in German and English; empty when it can.
  std::string problem;
};

// What an SQLite result code means for the history, in German and English:
// {"Datenträger voll", "disk full"}, ...
Bilingual FailureWords(int resultCode);

// For recording: WAL journal, every commit on the disk, a busy timeout so that
// two instances can record into one file.
OpenedHistory OpenHistoryForWriting(const std::filesystem::path& path);
// For the report: read-only, nothing written beside it; a history in a folder
// that may not be written is read as it lies. A missing file is a problem, not
// created.
OpenedHistory OpenHistoryForReading(const std::filesystem::path& path);

}  // namespace kv
