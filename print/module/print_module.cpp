// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "module/print_module.h"

#include <type_traits>

#include "pdf/worksheet_pdf.h"

// NOLINTNEXTLINE(readability-identifier-naming): the name dlsym looks for
extern "C" __attribute__((visibility("default"))) bool KvadrumTypesetWorksheetPdf(
    const kv::Worksheet& sheet, kv::Paper paper, std::string& pdf, std::string& error) {
  return kv::TypesetWorksheetPdf(sheet, paper, pdf, error);
}

namespace kv {
// The entry has the type the loader calls it by.
static_assert(std::is_same_v<decltype(&KvadrumTypesetWorksheetPdf), PrintModuleEntry>);
}  // namespace kv
