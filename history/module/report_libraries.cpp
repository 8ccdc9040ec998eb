// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "module/report_libraries.h"

#include "command/german_collation.h"
#include "module/program_module.h"
#include "module/report_module.h"
#include "text/bilingual.h"

namespace kv {

// Where a program links the libraries' own functions (the tests do), they are
// called directly; the executable leaves them to the module.
std::unique_ptr<NameCollation> MakeGermanCollation() __attribute__((weak));
std::unique_ptr<LineExport> MakeWorkbookExport(const std::filesystem::path& file,
                                               std::string& error) __attribute__((weak));

namespace {

const ReportLibraries* Module(std::string& error) {
  static std::string loadError;
  static const ReportLibraries* const loaded = [] {
    const auto entry = reinterpret_cast<ReportModuleEntry>(  // NOLINT: dlsym gives a void*
        LoadModuleEntry(kReportModuleFile, kReportModuleEntry, loadError));
    return entry != nullptr ? entry() : nullptr;
  }();
  if (loaded == nullptr) {
    error = Joined({"Bericht und Export nicht verfügbar", "report and export not available"}) +
            ": " + loadError;
  }
  return loaded;
}

}  // namespace

std::unique_ptr<NameCollation> LoadGermanCollation(std::string& error) {
  if (&MakeGermanCollation != nullptr) return MakeGermanCollation();
  const ReportLibraries* module = Module(error);
  return module != nullptr ? module->germanCollation() : nullptr;
}

std::unique_ptr<LineExport> LoadWorkbookExport(const std::filesystem::path& file,
                                               std::string& error) {
  if (&MakeWorkbookExport != nullptr) return MakeWorkbookExport(file, error);
  const ReportLibraries* module = Module(error);
  return module != nullptr ? module->workbookExport(file, error) : nullptr;
}

}  // namespace kv
