#pragma once
// The program entry: command line, backend, the run, and its one way out.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/window_options.h"

namespace kv {

using WindowBackendFactory = std::function<std::unique_ptr<Backend>(const WindowOptions&)>;
using HeadlessBackendFactory = std::function<std::unique_ptr<Backend>(const HeadlessOptions&)>;

// The backends a build has; an empty factory is one the build lacks (the browser
// build has no headless backend, the native build no browser).
struct BackendFactories {
  HeadlessBackendFactory headless;
  WindowBackendFactory window;
};

// args without the program name. Returns the exit code.
int RunKvadrum(const std::vector<std::string>& args, const BackendFactories& backends);

}  // namespace kv
