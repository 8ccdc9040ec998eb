#include "app/entry.h"

#include <cstdio>
#include <iostream>

#include "app/command_line.h"
#include "app/program_run.h"
#include "app/worksheet_command.h"
#include "platform/signals.h"
#include "state/program.h"

namespace kv {
namespace {

// After the window has gone the pupil still sees the farewell in the terminal.
void PrintConsoleOnStandardOutput(const TextConsole& console) {
  int last = 0;
  for (int row = 1; row <= kConsoleRows; ++row) {
    if (!VisibleRowText(console, row).empty()) last = row;
  }
  for (int row = 1; row <= last; ++row) std::cout << VisibleRowText(console, row) << '\n';
  std::cout.flush();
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

int RunReport(const CommandLine& commandLine, const HistoryHooks& history) {
  if (!history.runReport) {
    std::cerr << "kvadrum2: kein Verlauf in diesem Build / no history in this build\n";
    return 1;
  }
  ReportRequest request;
  request.historyPaths = commandLine.historyPaths;
  request.pupil = commandLine.pupil;
  request.html = commandLine.report;
  request.outputPath = commandLine.output;
  request.exportPath = commandLine.exportPath;
  return history.runReport(request);
}

int RunOnBackend(const CommandLine& commandLine, Backend& backend, bool windowed,
                 const HistoryHooks& history) {
  Platform platform;
  InitPlatform(platform, backend, commandLine.adapter);
  std::string error;
  if (!backend.Start(platform, error)) {
    std::cerr << "kvadrum2: " << error << '\n';
    return windowed ? 1 : 2;
  }
  RunOptions options;
  options.seed = commandLine.seed;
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
  InstallTerminationSignals();

  auto state = std::make_unique<ProgramState>();
  auto metrics = std::make_unique<ScreenMetrics>();
  if (!commandLine.parameters.empty()) state->firstParameter = commandLine.parameters.front();
  Program program{platform, *state, *metrics, options};

  const int code = RunUntilEnd(program);
  TraceEvent(platform, "exit", std::to_string(code));
  backend.Finish(platform);
  CloseTrace(platform.trace);
  if (windowed) PrintConsoleOnStandardOutput(platform.console);
  return code;
}

}  // namespace

int RunKvadrum(const std::vector<std::string>& args, const BackendFactories& backends,
               const BuildExtras& extras) {
  const HistoryHooks& history = extras.history;
  CommandLine commandLine;
  std::string error;
  if (!ParseCommandLine(args, commandLine, error)) {
    std::cerr << "kvadrum2: " << error << '\n';
    return 2;
  }
  if (commandLine.help) {
    std::cout << UsageText();
    return 0;
  }
  if (commandLine.version) {
    std::cout << VersionText();
    return 0;
  }
  if (commandLine.report || commandLine.exportPath) return RunReport(commandLine, history);
  if (commandLine.worksheetArea) {
    return RunWorksheetCommand(commandLine, std::cout, extras.typesetPdf);
  }
  if (commandLine.headless) {
    std::unique_ptr<Backend> headless =
        backends.headless ? backends.headless(commandLine.headlessOptions) : nullptr;
    if (!headless) {
      std::cerr << "kvadrum2: --headless gibt es in diesem Build nicht / "
                   "no headless backend in this build\n";
      return 2;
    }
    return RunOnBackend(commandLine, *headless, false, history);
  }
  std::unique_ptr<Backend> window = backends.window ? backends.window(commandLine.window) : nullptr;
  if (!window) {
    std::cerr << "kvadrum2: kein Fenster in diesem Build, --headless verwenden / "
                 "no window in this build, use --headless\n";
    return 1;
  }
  return RunOnBackend(commandLine, *window, true, history);
}

}  // namespace kv
