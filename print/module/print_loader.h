// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Typesets a worksheet through the print module, loaded at the first call from
// the executable's own folder or the library folder of its installed prefix
// (never from a path the environment or the current folder could give).

#include <string>

#include "exercise/worksheet.h"

namespace kv {

// As TypesetWorksheetPdf; false with a German and English message in `error`
// also when the module cannot be loaded.
bool TypesetWithPrintModule(const Worksheet& sheet, Paper paper, std::string& pdf,
                            std::string& error);

}  // namespace kv
