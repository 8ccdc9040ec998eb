/*
 * Passes the command line without the program name, and the backends compiled in, to RunKvadrum,
 * whose result becomes the exit code.
 */
#include <string>
#include <vector>

#include "app/entry.h"

#ifdef KVADRUM_HAVE_SDL
#include "platform/backends/sdl/sdl_backend.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kv::BackendFactories backends;
  backends.headless = &kv::MakeHeadlessBackend;
#ifdef KVADRUM_HAVE_SDL
  backends.window = &kv::MakeSdlBackend;
#endif
  return kv::RunKvadrum(args, backends);
}
