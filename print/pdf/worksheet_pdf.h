// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The worksheet as a PDF to hand out: task pages with name and date lines and a
// writing line for every answer, then the answer key from a new page on.

#include <string>

#include "exercise/worksheet.h"

namespace kv {

// Typesets `sheet` for `paper` into `pdf`. False with a German and English
// message in `error` when a font or cairo fails.
bool TypesetWorksheetPdf(const Worksheet& sheet, Paper paper, std::string& pdf, std::string& error);

}  // namespace kv
