// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include <iostream>
#include <string>
#include <vector>

#include "app/entry.h"
#include "headless_backend.h"

#ifdef KVADRUM_HAVE_HISTORY
#include "command/report_command.h"
#include "store/sqlite_recorder.h"
#endif

#ifdef KVADRUM_HAVE_SDL
#include "sdl_backend.h"
#endif
#ifdef KVADRUM_HAVE_PRINT
#include "module/print_loader.h"
#endif

namespace {

#ifdef KVADRUM_HAVE_HISTORY
// The history of this build: SQLite files, the report and the export; none without SQLite.
kv::HistoryHooks HistoryOfThisBuild() {
  // The hooks capture nothing and only translate requests into calls, so no history is opened and
  // no report is run until one of them is called.
  kv::HistoryHooks hooks;
  hooks.openRecorder = [](const kv::HistoryRequest& request) {
    return kv::OpenHistoryRecorder(request.path.value_or(""), request.pupil.value_or(""),
                                   std::cerr);
  };
  hooks.runReport = [](const kv::ReportRequest& request) {
    kv::ReportOptions options;
    options.histories.assign(request.historyPaths.begin(), request.historyPaths.end());
    options.pupil = request.pupil;
    options.html = request.html;
    // An output or export path is copied only when the request holds one; otherwise the default of
    // ReportOptions stays in force.
    if (request.outputPath) options.output = *request.outputPath;
    if (request.exportPath) options.exportPath = *request.exportPath;
    options.csvDialect = request.csvForExcel ? kv::CsvDialect::Excel : kv::CsvDialect::Rfc4180;
    options.period = {request.since, request.until};
    return kv::RunReportCommand(options, std::cout, std::cerr);
  };
  return hooks;
}
#else
// The same function without SQLite returns default hooks, which lets main assign them without a
// preprocessor test of its own.
kv::HistoryHooks HistoryOfThisBuild() {
  return {};
}
#endif

}  // namespace

// Gathers what this build offers and hands it to RunKvadrum. The headless backend is set in every
// build, while the window backend and the PDF typesetting are set only where their macros are
// defined and keep their defaults elsewhere.
int main(int argc, char** argv) {
  // Starts at argv + 1 to leave out the program name.
  std::vector<std::string> args(argv + 1, argv + argc);
  kv::BackendFactories backends;
  backends.headless = &kv::MakeHeadlessBackend;
#ifdef KVADRUM_HAVE_SDL
  backends.window = &kv::MakeSdlBackend;
#endif
  kv::BuildExtras extras;
  extras.history = HistoryOfThisBuild();
#ifdef KVADRUM_HAVE_PRINT
  extras.typesetPdf = &kv::TypesetWithPrintModule;
#endif
  return kv::ExitStatus(kv::RunKvadrum(args, backends, extras));
}
