#pragma once
// The program entry: command line, backend, the run, and its one way out.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/window_options.h"

namespace kv {

using WindowBackendFactory = std::function<std::unique_ptr<Backend>(const WindowOptions&)>;

// args without the program name. Returns the exit code.
int RunKvadrum(const std::vector<std::string>& args, const WindowBackendFactory& makeWindow);

}  // namespace kv
