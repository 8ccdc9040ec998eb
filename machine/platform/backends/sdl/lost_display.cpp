// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "platform/backends/sdl/lost_display.h"

#include <SDL_syswm.h>

#ifdef KVADRUM_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace kv {

#ifdef KVADRUM_HAVE_X11
namespace {

// Xlib asks this whether to end the process; returning keeps it running with the
// connection marked dead. The wait that noticed it sleeps on to the end of its
// piece: waking it through SDL's event queue would send SDL's wake-up over its
// other connection to the dead display, whose loss Xlib ends the process for.
extern "C" void NoteLostDisplay(Display* /*display*/, void* lost) {
  static_cast<std::atomic<bool>*>(lost)->store(true);
}

// The program says what happened itself; Xlib's report would only repeat it.
extern "C" int QuietIOError(Display* /*display*/) {
  return 0;
}

}  // namespace

void WatchForLostDisplay(SDL_Window* window, std::atomic<bool>* lost) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(&QuietIOError);
  XSetIOErrorExitHandler(info.info.x11.display, &NoteLostDisplay, lost);
}
#else
void WatchForLostDisplay(SDL_Window* /*window*/, std::atomic<bool>* /*lost*/) {}
#endif

}  // namespace kv
