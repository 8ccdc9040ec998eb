// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The typesetter as a module of its own: the executable loads it only when a PDF
// is asked for, so that cairo, pango and their libraries stay out of the
// trainer's memory and start-up.

#include <string>

#include "exercise/worksheet.h"

namespace kv {

// The module's file, beside the executable in a build folder, and in the
// program's library folder once installed.
inline constexpr const char* kPrintModuleFile = "kvadrum2-print.so";
// Its one entry, TypesetWorksheetPdf under a name that dlsym finds.
inline constexpr const char* kPrintModuleEntry = "KvadrumTypesetWorksheetPdf";
using PrintModuleEntry = bool (*)(const Worksheet& sheet, Paper paper, std::string& pdf,
                                  std::string& error);

}  // namespace kv
