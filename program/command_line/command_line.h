// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The command line: options start with "--" (-h and -V stand for --help and
// --version) and are taken out before the program looks at its parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercise/worksheet.h"
#include "graphics/adapters.h"
#include "run/headless_options.h"
#include "run/window_options.h"

namespace kv {

enum class InjectedFault : uint8_t { None, RegisterDriver, RegisterFont, Fault };

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  Adapter adapter = Adapter::Vga;
  WindowOptions window;
  std::optional<uint64_t> seed;
  std::optional<int> worksheetArea;
  std::optional<int> worksheetCount;
  std::optional<std::string> output;  // the file a command writes instead of standard output
  std::optional<Paper> paper;
  HeadlessOptions headlessOptions;
  InjectedFault inject = InjectedFault::None;
  // The history: the files given (several only for a report or an export), none
  // at all, and whose exercises.
  std::vector<std::string> historyPaths;
  bool noHistory = false;
  std::optional<std::string> pupil;
  bool report = false;
  std::optional<std::string> exportPath;
  bool csvForExcel = false;  // ";", decimal commas and a byte-order mark
  // The days a report or an export takes, ISO dates.
  std::optional<std::string> since;
  std::optional<std::string> until;
  bool hints = false;                   // the status line explains a mistake
  std::vector<std::string> parameters;  // the words that are not options
};

inline constexpr int kDefaultWorksheetCount = 20;
inline constexpr int kMaxWorksheetCount = 1000;

// True when the output file's name ends in ".pdf" (any case).
bool OutputIsPdf(const CommandLine& line);
// True when the export's name ends in ".xlsx" (any case): a workbook.
bool ExportIsWorkbook(const CommandLine& line);

// False with a one-line message when an option is malformed, and with that line
// and the usage line when an option (any word of a dash and more) is unknown.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
std::string UsageText();
std::string VersionText();

}  // namespace kv
