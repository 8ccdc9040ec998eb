// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "exercise/worksheet.h"
#include "exit/exit_code.h"

namespace kv {

struct CommandLine;

// What typesets a worksheet as a PDF; false with a message when it fails. The
// executable hands in the typesetter of its print library; a build without one
// leaves it empty and refuses a PDF.
using WorksheetTypesetter =
    std::function<bool(const Worksheet&, Paper, std::string& pdf, std::string& error)>;

// Prints the worksheet the command line asks for: as text on `out`, or into the
// --output file, a PDF for a name ending in ".pdf". Returns the exit code; 1 with
// a message on err when out could not take it all.
ExitCode RunWorksheetCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err,
                             const WorksheetTypesetter& typesetPdf = {});

}  // namespace kv
