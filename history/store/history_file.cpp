// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "store/history_file.h"

#include <array>
#include <string_view>
#include <system_error>

#include "store/private_files.h"

namespace kv {
namespace {

// How long a writer waits for another instance's transaction.
constexpr int kBusyTimeoutMs = 1000;

// Migration n brings a file from schema n - 1 to schema n.
constexpr std::array<std::string_view, kHistorySchemaVersion> kMigrations = {
    R"sql(
CREATE TABLE exercise (
  id INTEGER PRIMARY KEY,
  pupil TEXT NOT NULL,
  started TEXT NOT NULL,
  seconds INTEGER NOT NULL DEFAULT 0,
  area INTEGER NOT NULL,
  middle_term_second INTEGER NOT NULL,
  sound INTEGER NOT NULL,
  tempo_level INTEGER NOT NULL,
  lines_attempted INTEGER NOT NULL DEFAULT 0,
  lines_accepted INTEGER NOT NULL DEFAULT 0,
  share_percent INTEGER NOT NULL DEFAULT 0,
  ended TEXT,
  host TEXT NOT NULL,
  pid INTEGER NOT NULL
);
CREATE TABLE attempt (
  id INTEGER PRIMARY KEY,
  exercise_id INTEGER NOT NULL REFERENCES exercise(id),
  sheet INTEGER NOT NULL,
  line INTEGER NOT NULL,
  task TEXT NOT NULL,
  answer TEXT NOT NULL,
  verdict TEXT NOT NULL,
  seconds REAL NOT NULL,
  tempo_level INTEGER NOT NULL,
  mistake TEXT
);
CREATE INDEX attempt_by_exercise ON attempt(exercise_id);
CREATE INDEX exercise_by_pupil ON exercise(pupil, started);
)sql",
};

std::string Problem(const std::filesystem::path& path, std::string_view german,
                    std::string_view english) {
  return path.string() + ": " + std::string(german) + " / " + std::string(english);
}

OpenedHistory Refused(std::string problem) {
  return OpenedHistory{nullptr, std::move(problem)};
}

bool Migrate(sqlite3* db) {
  for (int64_t version = 1; version <= kHistorySchemaVersion; ++version) {
    if (!Execute(db, "BEGIN IMMEDIATE")) return false;
    int64_t current = 0;
    // Another instance may have brought the file up to date meanwhile.
    bool ok = QueryInteger(db, "PRAGMA user_version", current);
    if (ok && current < version) {
      ok = Execute(db, kMigrations[static_cast<std::size_t>(version - 1)]) &&
           Execute(db, "PRAGMA application_id = " + std::to_string(kHistoryApplicationId)) &&
           Execute(db, "PRAGMA user_version = " + std::to_string(version));
    }
    if (!ok || !Execute(db, "COMMIT")) {
      Execute(db, "ROLLBACK");
      return false;
    }
  }
  return true;
}

// Whether the file holds a history this build may write; the problem otherwise.
std::string CheckWritable(sqlite3* db, const std::filesystem::path& path) {
  int64_t version = 0;
  int64_t application = 0;
  int64_t objects = 0;
  if (!QueryInteger(db, "PRAGMA user_version", version) ||
      !QueryInteger(db, "PRAGMA application_id", application) ||
      !QueryInteger(db, "SELECT count(*) FROM sqlite_master", objects)) {
    return Problem(path, "keine Verlaufsdatei (keine SQLite-Datenbank)",
                   "not a history file (not an SQLite database)");
  }
  if (version > kHistorySchemaVersion) {
    return Problem(path, "Verlauf einer neueren Version, wird nicht beschrieben",
                   "history of a newer version, not written");
  }
  const bool ours = application == kHistoryApplicationId || (application == 0 && objects == 0);
  if (!ours) {
    return Problem(path, "eine andere SQLite-Datenbank, keine Verlaufsdatei",
                   "another SQLite database, not a history file");
  }
  return {};
}

}  // namespace

std::filesystem::path DefaultHistoryPath(const char* xdgDataHome, const char* home) {
  std::filesystem::path base;
  // A relative XDG_DATA_HOME is not valid and is passed over.
  if (xdgDataHome != nullptr && *xdgDataHome == '/') {
    base = xdgDataHome;
  } else if (home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return base / "kvadrum2" / "history.sqlite3";
}

OpenedHistory OpenHistoryForWriting(const std::filesystem::path& path) {
  if (path.empty()) {
    return Refused(Problem(path, "kein Ort für den Verlauf (HOME nicht gesetzt)",
                           "no place for the history (HOME not set)"));
  }
  if (path.has_parent_path()) {
    if (const std::error_code error = MakePrivateFolders(path.parent_path())) {
      return Refused(Problem(path.parent_path(), "Ordner kann nicht angelegt werden",
                             "folder cannot be created (" + error.message() + ")"));
    }
  }
  if (const std::error_code error = CreatePrivateFile(path)) {
    return Refused(Problem(path, "Datei kann nicht angelegt werden",
                           "file cannot be created (" + error.message() + ")"));
  }
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw);
  if (opened != SQLITE_OK) {
    return Refused(Problem(path, "Datei kann nicht geöffnet werden", "file cannot be opened"));
  }
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    return Refused(Problem(path, "Datei ist schreibgeschützt", "file is read-only"));
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  if (std::string problem = CheckWritable(db.get(), path); !problem.empty()) {
    return Refused(std::move(problem));
  }
  int64_t ignored = 0;
  // journal_mode answers with a row; the others with none.
  bool walSet = false;
  {
    Statement wal(db.get(), "PRAGMA journal_mode = WAL");
    walSet = wal.Step() == SQLITE_ROW && wal.Text(0) == "wal";
  }
  if (!walSet || !Execute(db.get(), "PRAGMA synchronous = FULL") ||
      !Execute(db.get(), "PRAGMA foreign_keys = ON") || !Migrate(db.get()) ||
      !QueryInteger(db.get(), "SELECT count(*) FROM exercise", ignored)) {
    return Refused(Problem(
        path, "Verlauf kann nicht angelegt werden (" + std::string(sqlite3_errmsg(db.get())) + ")",
        "history cannot be set up"));
  }
  return OpenedHistory{std::move(db), {}};
}

OpenedHistory OpenHistoryForReading(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return Refused(Problem(path, "Verlauf nicht gefunden", "history not found"));
  }
  sqlite3* raw = nullptr;
  // One thread reads: no locking of the connection around every column.
  const int opened =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  Database db(raw);
  int64_t objects = 0;
  if (opened != SQLITE_OK ||
      !QueryInteger(db.get(), "SELECT count(*) FROM sqlite_master", objects)) {
    return Refused(Problem(path, "keine Verlaufsdatei (keine SQLite-Datenbank)",
                           "not a history file (not an SQLite database)"));
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  return OpenedHistory{std::move(db), {}};
}

}  // namespace kv
