// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The report's German collation and the workbook export, through the report
// module, loaded at the first call (see module/report_module.h).

#include <filesystem>
#include <memory>
#include <string>

#include "command/line_export.h"
#include "report/name_collation.h"

namespace kv {

// As MakeGermanCollation; none, with a German and English message in `error`,
// when the module cannot be loaded.
std::unique_ptr<NameCollation> LoadGermanCollation(std::string& error);
// As MakeWorkbookExport, and none with the message when the module cannot be loaded.
std::unique_ptr<LineExport> LoadWorkbookExport(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace kv
