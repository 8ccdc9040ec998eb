// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "app/entry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>

#include "app/program_run.h"
#include "app/worksheet_command.h"
#include "command_line/command_line.h"
#include "output/lost_output.h"
#include "run/signals.h"
#include "state/program.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// After the window has gone the pupil still sees the farewell in the terminal.
void PrintConsoleOnStandardOutput(const TextConsole& console) {
  int last = 0;
  for (int row = 1; row <= kConsoleRows; ++row) {
    if (!VisibleRowText(console, row).empty()) last = row;
  }
  // A standard output that is closed or full is no fault of the run: the pupil's end stays.
  for (int row = 1; row <= last; ++row) std::cout << VisibleRowText(console, row) << '\n';
  std::cout.flush();
  std::cout.clear();
}

// Closes what the run wrote and gives the run's exit code: a signal that came
// while the last sound was rendered still counts, and so does a lost output.
ExitCode FinishRun(Platform& platform, Backend& backend, ExitCode code) {
  backend.Finish(platform);
  if (const int signal = TakePendingSignal(); signal != 0) code = ExitAfterSignal(signal);
  code = ExitCodeAfterOutputs(platform, code);
  TraceEvent(platform, "exit", std::to_string(ExitStatus(code)));
  FinishTrace(platform);
  return ExitCodeAfterOutputs(platform, code);
}

// Says on standard error what this build cannot do, and gives the exit code.
ExitCode Refused(const Bilingual& what, ExitCode code) {
  std::cerr << "kvadrum2: " << what << '\n';
  return code;
}

// Headless runs record only into a file given; the window into the default
// history unless switched off.
std::shared_ptr<ExerciseRecorder> OpenRecorder(const CommandLine& commandLine,
                                               const HistoryHooks& history) {
  const bool wanted =
      !commandLine.noHistory && (!commandLine.headless || !commandLine.historyPaths.empty());
  if (!wanted || !history.openRecorder) return std::make_shared<NoHistory>();
  HistoryRequest request;
  if (!commandLine.historyPaths.empty()) request.path = commandLine.historyPaths.front();
  request.pupil = commandLine.pupil;
  auto recorder = history.openRecorder(request);
  return recorder ? recorder : std::make_shared<NoHistory>();
}

ExitCode RunReport(const CommandLine& commandLine, const HistoryHooks& history) {
  if (!history.runReport) {
    return Refused({"kein Verlauf in diesem Build", "no history in this build"}, ExitCode::Failure);
  }
  ReportRequest request;
  request.historyPaths = commandLine.historyPaths;
  request.pupil = commandLine.pupil;
  request.html = commandLine.report;
  request.outputPath = commandLine.output;
  request.exportPath = commandLine.exportPath;
  request.csvForExcel = commandLine.csvForExcel;
  request.since = commandLine.since;
  request.until = commandLine.until;
  return history.runReport(request);
}

ExitCode RunOnBackend(const CommandLine& commandLine, Backend& backend, bool windowed,
                      const HistoryHooks& history) {
  Platform platform;
  InitPlatform(platform, backend, commandLine.adapter);
  InstallTerminationSignals();
  std::string error;
  if (!backend.Start(platform, error)) {
    if (const int signal = TakePendingSignal(); signal != 0) return ExitAfterSignal(signal);
    std::cerr << "kvadrum2: " << error << '\n';
    return windowed ? ExitCode::Failure : ExitCode::BadUsage;
  }
  RunOptions options;
  options.seed = commandLine.seed;
  options.mistakeHints = commandLine.hints;
  options.recorder = OpenRecorder(commandLine, history);
  switch (commandLine.inject) {
    case InjectedFault::RegisterDriver:
      platform.graphics.corruptNextDriverImage = true;
      break;
    case InjectedFault::RegisterFont:
      platform.graphics.corruptNextFontImage = true;
      break;
    case InjectedFault::Fault:
      options.failFirstExerciseScreen = true;
      break;
    case InjectedFault::None:
      break;
  }

  auto state = std::make_unique<ProgramState>();
  auto metrics = std::make_unique<ScreenMetrics>();
  if (!commandLine.parameters.empty())
    state->display.firstParameter = commandLine.parameters.front();
  Program program{platform, *state, *metrics, options};

  const ExitCode code = FinishRun(platform, backend, RunUntilEnd(program));
  if (windowed) PrintConsoleOnStandardOutput(platform.console);
  return code;
}

// What a run on a backend the build lacks says, and its exit code.
struct MissingBackend {
  Bilingual message;
  ExitCode code;
};

ExitCode RunOnBackend(const CommandLine& commandLine, std::unique_ptr<Backend> backend,
                      bool windowed, const MissingBackend& missing, const HistoryHooks& history) {
  if (!backend) return Refused(missing.message, missing.code);
  return RunOnBackend(commandLine, *backend, windowed, history);
}

// --help and --version: a standard output that cannot take them is a failure.
ExitCode PrintInformation(const std::string& text) {
  errno = 0;
  std::cout << text;
  std::cout.flush();
  if (std::cout) return ExitCode::Success;
  std::cerr << "kvadrum2: " << Bilingual{"Ausgabe nicht geschrieben", "output not written"} << ": "
            << std::strerror(errno != 0 ? errno : EIO) << '\n';
  return ExitCode::Failure;
}

ExitCode RunCommand(const std::vector<std::string>& args, const BackendFactories& backends,
                    const BuildExtras& extras) {
  const HistoryHooks& history = extras.history;
  CommandLine commandLine;
  std::string error;
  if (!ParseCommandLine(args, commandLine, error)) {
    std::cerr << "kvadrum2: " << error << '\n';
    return ExitCode::BadUsage;
  }
  if (commandLine.help) return PrintInformation(UsageText());
  if (commandLine.version) return PrintInformation(VersionText());
  if (commandLine.report || commandLine.exportPath) return RunReport(commandLine, history);
  if (commandLine.worksheetArea) {
    return RunWorksheetCommand(commandLine, std::cout, std::cerr, extras.typesetPdf);
  }
  if (commandLine.headless) {
    return RunOnBackend(
        commandLine, backends.headless ? backends.headless(commandLine.headlessOptions) : nullptr,
        false,
        {{"--headless gibt es in diesem Build nicht", "no headless backend in this build"},
         ExitCode::BadUsage},
        history);
  }
  return RunOnBackend(commandLine, backends.window ? backends.window(commandLine.window) : nullptr,
                      true,
                      {{"kein Fenster in diesem Build, --headless verwenden",
                        "no window in this build, use --headless"},
                       ExitCode::Failure},
                      history);
}

}  // namespace

ExitCode RunKvadrum(const std::vector<std::string>& args, const BackendFactories& backends,
                    const BuildExtras& extras) {
  try {
    return RunCommand(args, backends, extras);
  } catch (const std::bad_alloc&) {
    // Memory ran out outside the run (a key script read whole, a report): the
    // run itself ends through its exit handler and says so there.
    std::cerr << kOutOfMemoryMessage;
    return ExitCode::InternalFault;
  }
}

}  // namespace kv
