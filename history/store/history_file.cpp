// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "store/history_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string_view>
#include <system_error>

#include "output/printable_text.h"
#include "store/private_files.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// How long a writer waits for another instance's transaction; a line that still
// finds the file locked is kept by the recorder and written later.
constexpr int kBusyTimeoutMs = 2000;
// How long the report waits for a writer.
constexpr int kReadBusyTimeoutMs = 10000;

// A path as the path part of an SQLite file URI: '%', '?' and '#' escaped.
std::string UriPath(const std::filesystem::path& path) {
  const std::string absolute = std::filesystem::absolute(path).string();
  std::string uri;
  for (const char c : absolute) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr std::string_view kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri;
}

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

std::string Problem(const std::filesystem::path& path, const Bilingual& words) {
  return PrintableText(path.string(), 200) + ": " + Joined(words);
}

bool FolderWritable(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  return ::access(folder.c_str(), W_OK) == 0;
}

// A path that is there and is no plain file (a device, a FIFO, a folder): SQLite
// would make its journal beside it.
bool ThereButNoFile(const std::filesystem::path& path) {
  struct stat target {};
  return ::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode);
}

// Why opening or checking the file failed: the folder, the lock, the disk.
std::string OpeningProblem(const std::filesystem::path& path, int resultCode) {
  const int primary = resultCode & 0xFF;
  if (primary == SQLITE_CANTOPEN && ::access(path.c_str(), F_OK) == 0 &&
      ::access(path.c_str(), R_OK) != 0) {
    return Problem(
        path, {"Datei nicht lesbar (keine Berechtigung)", "file not readable (no permission)"});
  }
  if ((primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) && !FolderWritable(path)) {
    return Problem(path, {"Ordner ist schreibgeschützt", "folder is read-only"});
  }
  return Problem(path, FailureWords(resultCode));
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
    return OpeningProblem(path, sqlite3_extended_errcode(db));
  }
  if (version > kHistorySchemaVersion) {
    return Problem(path, {"Verlauf einer neueren Version, wird nicht beschrieben",
                          "history of a newer version, not written"});
  }
  const bool ours = application == kHistoryApplicationId || (application == 0 && objects == 0);
  if (!ours) {
    return Problem(path, {"eine andere SQLite-Datenbank, keine Verlaufsdatei",
                          "another SQLite database, not a history file"});
  }
  return {};
}

}  // namespace

Bilingual FailureWords(int resultCode) {
  switch (resultCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {"von einem anderen Programm gesperrt", "locked by another program"};
    case SQLITE_FULL:
      return {"Datenträger voll", "disk full"};
    case SQLITE_READONLY:
      return {"schreibgeschützt", "read-only"};
    case SQLITE_NOTADB:
      return {"keine Verlaufsdatei (keine SQLite-Datenbank)",
              "not a history file (not an SQLite database)"};
    case SQLITE_CORRUPT:
      return {"Datei beschädigt", "file damaged"};
    case SQLITE_IOERR:
      return {"Ein-/Ausgabefehler", "input/output error"};
    case SQLITE_CANTOPEN:
      return {"Datei kann nicht geöffnet werden", "file cannot be opened"};
    default:
      return {"Fehler", std::string("error: ") + sqlite3_errstr(resultCode)};
  }
}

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
    return Refused(Problem(path, {"kein Ort für den Verlauf (HOME nicht gesetzt)",
                                  "no place for the history (HOME not set)"}));
  }
  if (path.has_parent_path()) {
    if (const std::error_code error = MakePrivateFolders(path.parent_path())) {
      return Refused(
          Problem(path.parent_path(), {"Ordner kann nicht angelegt werden",
                                       "folder cannot be created (" + error.message() + ")"}));
    }
  }
  if (ThereButNoFile(path)) {
    return Refused(Problem(path, {"keine Datei (ein Gerät, FIFO oder Ordner)",
                                  "not a file (a device, FIFO or folder)"}));
  }
  if (const std::error_code error = CreatePrivateFile(path)) {
    if (!FolderWritable(path)) {
      return Refused(Problem(path, {"Ordner ist schreibgeschützt", "folder is read-only"}));
    }
    return Refused(Problem(path, {"Datei kann nicht angelegt werden",
                                  "file cannot be created (" + error.message() + ")"}));
  }
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw);
  if (opened != SQLITE_OK) return Refused(OpeningProblem(path, opened));
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    return Refused(Problem(path, {"Datei ist schreibgeschützt", "file is read-only"}));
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
  // The recorder writes a line per transaction: a page cache of 64 KiB holds what
  // that needs, where the default of 2 MiB would fill with every page read.
  if (!walSet || !Execute(db.get(), "PRAGMA cache_size = -64") ||
      !Execute(db.get(), "PRAGMA synchronous = FULL") ||
      !Execute(db.get(), "PRAGMA foreign_keys = ON") || !Migrate(db.get()) ||
      !QueryInteger(db.get(), "SELECT count(*) FROM exercise", ignored)) {
    return Refused(OpeningProblem(path, sqlite3_extended_errcode(db.get())));
  }
  return OpenedHistory{std::move(db), {}};
}

OpenedHistory OpenHistoryForReading(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    return Refused(Problem(path, {"Verlauf nicht gefunden", "history not found"}));
  }
  if (ThereButNoFile(path)) {
    return Refused(Problem(path, {"keine Datei (ein Gerät, FIFO oder Ordner)",
                                  "not a file (a device, FIFO or folder)"}));
  }
  // A history whose folder may not be written has no other writer: it is read
  // as it lies, without the shared memory file that WAL mode would make.
  const bool asItLies = !FolderWritable(path);
  const std::string name = asItLies ? "file:" + UriPath(path) + "?immutable=1" : path.string();
  sqlite3* raw = nullptr;
  // One thread reads: no locking of the connection around every column.
  const int opened = sqlite3_open_v2(
      name.c_str(), &raw,
      SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (asItLies ? SQLITE_OPEN_URI : 0), nullptr);
  Database db(raw);
  if (opened != SQLITE_OK) return Refused(OpeningProblem(path, opened));
  sqlite3_busy_timeout(db.get(), kReadBusyTimeoutMs);
  int64_t objects = 0;
  if (!QueryInteger(db.get(), "SELECT count(*) FROM sqlite_master", objects)) {
    return Refused(OpeningProblem(path, sqlite3_extended_errcode(db.get())));
  }
  return OpenedHistory{std::move(db), {}};
}

}  // namespace kv
