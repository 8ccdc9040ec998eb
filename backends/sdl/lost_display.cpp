// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "lost_display.h"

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

// Xlib's error handler takes no data of its own: the window watched, the flag
// it sets and the handler before it stand here. One window is watched at a time.
Window gWatchedWindow = 0;
std::atomic<bool>* gWindowDestroyed = nullptr;
XErrorHandler gEarlierHandler = nullptr;

// Another client destroyed the window (xdotool windowclose): every request on
// it from then on fails. That is noted, as a closed window, and those errors
// are passed over; Xlib's own handler would print them and end the process.
extern "C" int NoteDestroyedWindow(Display* display, XErrorEvent* error) {
  const bool destroyed = gWindowDestroyed != nullptr && gWindowDestroyed->load();
  if (destroyed || error->resourceid == gWatchedWindow) {
    if (gWindowDestroyed != nullptr) gWindowDestroyed->store(true);
    return 0;
  }
  return gEarlierHandler != nullptr ? gEarlierHandler(display, error) : 0;
}

}  // namespace

void WatchForLostDisplay(SDL_Window* window, std::atomic<bool>* lost) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(&QuietIOError);
  XSetIOErrorExitHandler(info.info.x11.display, &NoteLostDisplay, lost);
}

void HandleWindowErrors() {
  const XErrorHandler earlier = XSetErrorHandler(&NoteDestroyedWindow);
  if (earlier != &NoteDestroyedWindow) gEarlierHandler = earlier;
}

void WatchForDestroyedWindow(SDL_Window* window, std::atomic<bool>* destroyed) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  gWatchedWindow = info.info.x11.window;
  gWindowDestroyed = destroyed;
}
#else
void WatchForLostDisplay(SDL_Window* /*window*/, std::atomic<bool>* /*lost*/) {}
void HandleWindowErrors() {}
void WatchForDestroyedWindow(SDL_Window* /*window*/, std::atomic<bool>* /*destroyed*/) {}
#endif

}  // namespace kv
