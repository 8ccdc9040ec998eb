// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// kvadrum2 --report / --export: reads history files and writes the HTML report
// and the export (CSV or a workbook), with a short summary on standard output.

#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exit/exit_code.h"
#include "report/csv_export.h"
#include "report/html_report.h"

namespace kv {

struct ReportOptions {
  std::vector<std::filesystem::path> histories;  // none: the default history
  std::optional<std::string> pupil;              // none: every pupil
  bool html = false;
  std::optional<std::filesystem::path> output;  // none: kDefaultReportFile
  // A workbook when the name ends in .xlsx, CSV otherwise.
  std::optional<std::filesystem::path> exportPath;
  CsvDialect csvDialect = CsvDialect::Rfc4180;
  ReportPeriod period;
  // When the report is made; none: now.
  std::optional<std::time_t> now;
};

// 0 when what was asked for was written (an empty or missing default history
// gives a page that says so); 1 when a file or the summary could not be written
// or a history named in `histories` could not be read (none read: nothing is
// written); 2 when the outputs are refused before anything is read (a history
// among them, one file for both, a device, a FIFO or a descriptor's name).
ExitCode RunReportCommand(const ReportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kv
