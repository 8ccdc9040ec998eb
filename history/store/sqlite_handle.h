// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// An open SQLite connection and its prepared statements, each closed with its owner.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kv {

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

class Statement {
 public:
  // A statement that failed to compile reports itself at its first Step.
  Statement(sqlite3* db, std::string_view sql);
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  Statement& BindNull(int index);
  // SQLITE_ROW, SQLITE_DONE or the error code.
  int Step();
  // Steps to the end: true when the statement ran without an error.
  bool Run();
  void Reset();

  int64_t Integer(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  // The text into `out`, whose room is used again.
  void TextInto(int column, std::string& out) const;
  bool IsNull(int column) const;
  // A number stored as an integer or a real; false for text, a blob or null.
  bool Number(int column, double& out) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  int prepareResult_ = SQLITE_OK;
};

// Runs SQL without results; false on an error.
bool Execute(sqlite3* db, std::string_view sql);
// The single integer a query such as a PRAGMA returns; false on an error.
bool QueryInteger(sqlite3* db, std::string_view sql, int64_t& out);

}  // namespace kv
