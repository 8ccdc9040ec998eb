// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "sdl_fullscreen.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(KVADRUM_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace kv {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(KVADRUM_HAVE_X11)
// A window manager that follows the desktop conventions names its check window
// in this property of the root window.
bool X11WindowManagerAnnounced(Display* display) {
  // The last argument asks only for an atom that already exists. If no client has ever named it
  // the result is None, which settles the question without creating the atom on the server.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Reads a single item from the start of the property and leaves it in place. A missing property
  // still returns Success, with type None and no items, so the status alone proves nothing and
  // type, format and count are tested too.
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &items, &after, &data);
  const bool announced = status == Success && type == XA_WINDOW && format == 32 && items == 1;
  // Xlib allocates the buffer, so it is freed whatever the tests above found.
  if (data) XFree(data);
  return announced;
}
#endif

}  // namespace

bool WindowManagerPresent(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(KVADRUM_HAVE_X11)
  SDL_SysWMinfo info;
  // SDL fills in the info only for a caller that has stated its version first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    return X11WindowManagerAnnounced(info.info.x11.display);
  }
#else
  (void)window;
#endif
  return true;
}

// A window that merely covers its display carries no full-screen flag in SDL, so the state answers
// for it. The desktop mode's flag contains the SDL_WINDOW_FULLSCREEN bit, so the mask finds it.
bool IsFullscreen(SDL_Window* window, const FullscreenState& state) {
  if (state.on && state.coveredByWindow) return true;
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void EnterFullscreen(SDL_Window* window, FullscreenState& state) {
  // The place is saved before anything moves the window. A second call while the window covers the
  // display would save the display's bounds instead.
  SDL_GetWindowPosition(window, &state.windowed.x, &state.windowed.y);
  SDL_GetWindowSize(window, &state.windowed.w, &state.windowed.h);
  state.on = true;
  state.coveredByWindow = !WindowManagerPresent(window);
  if (!state.coveredByWindow) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect display{};
  const int index = SDL_GetWindowDisplayIndex(window);
  if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) return;
  SDL_SetWindowPosition(window, display.x, display.y);
  SDL_SetWindowSize(window, display.w, display.h);
  SDL_RaiseWindow(window);
}

void LeaveFullscreen(SDL_Window* window, FullscreenState& state) {
  // Taken before the state is cleared, since it decides which way back applies.
  const bool covered = state.on && state.coveredByWindow;
  state.on = false;
  if (!covered) {
    // The window manager and SDL put the window back where it was.
    SDL_SetWindowFullscreen(window, 0);
    return;
  }
  SDL_SetWindowSize(window, state.windowed.w, state.windowed.h);
  SDL_SetWindowPosition(window, state.windowed.x, state.windowed.y);
}

}  // namespace kv
