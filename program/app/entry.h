#pragma once
// The program entry: command line, backend, the run, and its one way out.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/worksheet_command.h"
#include "platform/backend.h"
#include "platform/window_options.h"

namespace kv {

using WindowBackendFactory = std::function<std::unique_ptr<Backend>(const WindowOptions&)>;

// args without the program name. Returns the exit code. `typesetPdf` prints
// worksheets as PDF where the build has a typesetter.
int RunKvadrum(const std::vector<std::string>& args, const WindowBackendFactory& makeWindow,
               const WorksheetTypesetter& typesetPdf = {});

}  // namespace kv
