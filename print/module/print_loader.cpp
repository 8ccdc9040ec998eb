// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "module/print_loader.h"

#include "module/print_module.h"
#include "module/program_module.h"
#include "text/bilingual.h"

namespace kv {

bool TypesetWithPrintModule(const Worksheet& sheet, Paper paper, std::string& pdf,
                            std::string& error) {
  // Outlives the call because the load is tried just once: after a failure, each later call
  // reports this same text. It stands before `entry`, whose initialiser hands it to the loader.
  static std::string loadError;
  static const auto entry = reinterpret_cast<PrintModuleEntry>(  // NOLINT: dlsym gives a void*
      LoadModuleEntry(kPrintModuleFile, kPrintModuleEntry, loadError));
  if (entry == nullptr) {
    // `pdf` stays untouched on this path.
    error = Joined({"PDF-Druck nicht verfügbar", "PDF printing not available"}) + ": " + loadError;
    return false;
  }
  return entry(sheet, paper, pdf, error);
}

}  // namespace kv
