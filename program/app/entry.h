// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The program entry: command line, backend, the run, and its one way out.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/worksheet_command.h"
#include "exit/exit_code.h"
#include "record/exercise_recorder.h"
#include "run/backend.h"
#include "run/headless_options.h"
#include "run/window_options.h"

namespace kv {

using WindowBackendFactory = std::function<std::unique_ptr<Backend>(const WindowOptions&)>;
using HeadlessBackendFactory = std::function<std::unique_ptr<Backend>(const HeadlessOptions&)>;

// The backends a build has; an empty factory is one the build lacks (the browser
// build has no headless backend, the native build no browser).
struct BackendFactories {
  HeadlessBackendFactory headless;
  WindowBackendFactory window;
};

// The history file of a run: the path given, or none for the default place; the
// pupil given, or empty for the login name.
struct HistoryRequest {
  std::optional<std::string> path;
  std::optional<std::string> pupil;
};

// A report or an export over history files (none given: the default one).
struct ReportRequest {
  std::vector<std::string> historyPaths;
  std::optional<std::string> pupil;
  bool html = false;
  std::optional<std::string> outputPath;
  std::optional<std::string> exportPath;
  bool csvForExcel = false;
  std::optional<std::string> since;  // ISO dates
  std::optional<std::string> until;
};

// What the build brings for the history; either may be empty (no history).
// openRecorder says on standard error, once, when it cannot record.
struct HistoryHooks {
  std::function<std::shared_ptr<ExerciseRecorder>(const HistoryRequest&)> openRecorder;
  std::function<ExitCode(const ReportRequest&)> runReport;
};

// What this build brings beside the trainer; each part may be empty.
struct BuildExtras {
  HistoryHooks history;
  WorksheetTypesetter typesetPdf;  // prints worksheets as PDF
};

// args without the program name. Returns the exit code.
ExitCode RunKvadrum(const std::vector<std::string>& args, const BackendFactories& backends,
                    const BuildExtras& extras = {});

}  // namespace kv
