// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Every judged line as CSV for a spreadsheet, written while the exercises pass by.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "report/stored_records.h"

namespace kv {

enum class CsvDialect : uint8_t {
  Rfc4180,  // "," and a decimal point, no byte-order mark
  Excel,    // ";", decimal commas and a UTF-8 byte-order mark, as a German spreadsheet reads it
};

// One field: quoted as RFC 4180 asks when it holds the separator, a quote or a
// line break; a value a spreadsheet would take for a formula gets an apostrophe
// in front.
std::string CsvField(std::string_view value, char separator = ',');

// The header row at once, then one row for every judged line added.
class CsvExport {
 public:
  CsvExport(std::ostream& out, CsvDialect dialect);
  void Add(const StoredExercise& exercise);

 private:
  std::ostream& out_;
  CsvDialect dialect_;
  std::string row_;
};

}  // namespace kv
