// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Every judged line as CSV for a spreadsheet: RFC 4180 (commas, CRLF, fields with
// a comma, a quote or a line end quoted), UTF-8, a header row. A cell that a
// spreadsheet would take for a formula (it begins with = + - @, a tab or a
// carriage return) gets an apostrophe in front, and so does one that begins with
// an apostrophe: removing one leading apostrophe gives every value back exactly.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "report/stored_records.h"

namespace kv {

// One field as it stands in the file.
std::string CsvField(std::string_view value);
void WriteAttemptsCsv(std::ostream& out, const std::vector<StoredExercise>& exercises);

}  // namespace kv
