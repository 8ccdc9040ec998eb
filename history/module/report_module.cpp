// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "module/report_module.h"

#include <type_traits>

#include "command/german_collation.h"

// NOLINTNEXTLINE(readability-identifier-naming): the name dlsym looks for
extern "C" __attribute__((visibility("default"))) const kv::ReportLibraries*
KvadrumReportLibraries() {
  static const kv::ReportLibraries libraries{&kv::MakeGermanCollation, &kv::MakeWorkbookExport};
  return &libraries;
}

namespace kv {
// The entry has the type the loader calls it by.
static_assert(std::is_same_v<decltype(&KvadrumReportLibraries), ReportModuleEntry>);
}  // namespace kv
