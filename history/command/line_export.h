// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The export of every judged line, written while the exercises pass by: CSV, or
// a workbook with sheets of the lines, the exercises and the pupils.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "report/csv_export.h"
#include "report/report_model.h"

namespace kv {

class LineExport {
 public:
  virtual ~LineExport() = default;
  // An exercise of the history file named `source`, with its lines.
  virtual void Add(const StoredExercise& exercise, const std::string& source) = 0;
  // After the last exercise (the pupils' figures for a sheet of their own);
  // false with the reason when it could not be written.
  virtual bool Finish(const ClassSummary& summary, std::string& error) = 0;
};

std::unique_ptr<LineExport> MakeCsvExport(std::ostream& out, CsvDialect dialect);
// A workbook (.xlsx) written to `file`; none, with the reason, when it cannot be begun.
std::unique_ptr<LineExport> MakeWorkbookExport(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace kv
