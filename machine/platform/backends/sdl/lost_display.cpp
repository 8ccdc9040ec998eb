#include "platform/backends/sdl/lost_display.h"

#include <SDL_syswm.h>

#ifdef KVADRUM_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace kv {

#ifdef KVADRUM_HAVE_X11
namespace {

// The program says what happened itself; Xlib's report would only repeat it.
extern "C" int QuietIOError(Display* /*display*/) {
  return 0;
}

// Xlib asks this whether to end the process; returning keeps it running with the
// connection marked dead.
extern "C" void NoteLostDisplay(Display* /*display*/, void* lost) {
  *static_cast<bool*>(lost) = true;
}

}  // namespace

void WatchForLostDisplay(SDL_Window* window, bool* lost) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(&QuietIOError);
  XSetIOErrorExitHandler(info.info.x11.display, &NoteLostDisplay, lost);
}
#else
void WatchForLostDisplay(SDL_Window* /*window*/, bool* /*lost*/) {}
#endif

}  // namespace kv
