// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Full screen and back, with or without a window manager. With one, the window
// manager makes the window cover its display. Without one (a kiosk, a bare X
// server) nobody would act on that request, so the window itself is moved over
// the display and sized to it. Either way the window's size and position before
// are restored on the way back, and the picture follows the window's real size.

#include <SDL.h>

namespace kv {

struct FullscreenState {
  bool on = false;
  bool coveredByWindow = false;  // full screen done by moving and sizing the window
  SDL_Rect windowed{};           // the window's place before full screen
};

// True when a window manager looks after the window's display: always, except on
// an X server where no window manager announces itself.
bool WindowManagerPresent(SDL_Window* window);

// Whether the window is full screen now; the window manager may have ended it.
bool IsFullscreen(SDL_Window* window, const FullscreenState& state);
void EnterFullscreen(SDL_Window* window, FullscreenState& state);
void LeaveFullscreen(SDL_Window* window, FullscreenState& state);

}  // namespace kv
