// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "store/sqlite_handle.h"

namespace kv {

// Prepares SQL, binds values, steps through rows and reads columns over the SQLite C API; the
// destructor finalises the statement. A compile error is kept by the constructor and given back by
// Step, so a caller learns of it from Step or Run. Parameters count from 1 and columns from 0, and
// a column may be read only after a Step that gave SQLITE_ROW.
Statement::Statement(sqlite3* db, std::string_view sql) {
  prepareResult_ =
      sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
}

Statement::~Statement() {
  sqlite3_finalize(statement_);
}

Statement& Statement::Bind(int index, int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  sqlite3_bind_double(statement_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so a temporary string may be gone
  // before Step.
  sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                    SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindNull(int index) {
  sqlite3_bind_null(statement_, index);
  return *this;
}

int Statement::Step() {
  if (prepareResult_ != SQLITE_OK) return prepareResult_;
  return sqlite3_step(statement_);
}

bool Statement::Run() {
  int result = Step();
  while (result == SQLITE_ROW) result = Step();
  return result == SQLITE_DONE;
}

void Statement::Reset() {
  // A stepped statement takes new bindings only after a reset, which keeps the old ones; clearing
  // them makes a parameter left unbound NULL.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

int64_t Statement::Integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

double Statement::Real(int column) const {
  return sqlite3_column_double(statement_, column);
}

void Statement::TextInto(int column, std::string& out) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (text == nullptr) {
    out.clear();
    return;
  }
  // The length is asked after the text, so it counts the bytes of the UTF-8 form just made.
  out.assign(reinterpret_cast<const char*>(text),
             static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::string Statement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

bool Statement::Number(int column, double& out) const {
  const int type = sqlite3_column_type(statement_, column);
  // The stored type decides first, since sqlite3_column_double would turn the text "12" into 12.0
  // and NULL into 0.0.
  if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return false;
  out = sqlite3_column_double(statement_, column);
  return true;
}

bool Execute(sqlite3* db, std::string_view sql) {
  // sqlite3_exec needs a terminating zero, which a string_view does not promise.
  const std::string text(sql);
  return sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool QueryInteger(sqlite3* db, std::string_view sql, int64_t& out) {
  Statement statement(db, sql);
  // A query that gives no row counts as a failure too, and `out` keeps its value.
  if (statement.Step() != SQLITE_ROW) return false;
  out = statement.Integer(0);
  return true;
}

}  // namespace kv
