// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The report's German collation (ICU) and the workbook export (libxlsxwriter,
// and OpenSSL behind it) as a module of their own: the executable loads it only
// for a report or an export, so that those libraries (some 3.4 MB resident)
// stay out of the trainer's memory.

#include <filesystem>
#include <memory>
#include <string>

#include "command/line_export.h"
#include "report/name_collation.h"

namespace kv {

inline constexpr const char* kReportModuleFile = "kvadrum2-report.so";
// Its one entry, the table below under a name that dlsym finds.
inline constexpr const char* kReportModuleEntry = "KvadrumReportLibraries";

struct ReportLibraries {
  std::unique_ptr<NameCollation> (*germanCollation)();
  std::unique_ptr<LineExport> (*workbookExport)(const std::filesystem::path& file,
                                                std::string& error);
};
using ReportModuleEntry = const ReportLibraries* (*)();

}  // namespace kv
