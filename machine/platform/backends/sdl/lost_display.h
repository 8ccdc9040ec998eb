// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A window on X11 whose display goes away (the X server ended, the connection
// broke): Xlib's own way out would end the process on the spot. Instead the loss
// is noted, Xlib treats the connection as dead from then on, and the backend ends
// the run at its next wait, through the exit handler.

#include <SDL.h>

#include <atomic>

namespace kv {

// The exit code of a run whose display was lost.
inline constexpr int kLostDisplayExitCode = 1;

// lost is set when the window's display is lost; it must outlive the window.
// Does nothing for a window that is not on X11.
void WatchForLostDisplay(SDL_Window* window, std::atomic<bool>* lost);

}  // namespace kv
