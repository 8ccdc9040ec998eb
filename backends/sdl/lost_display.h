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

// lost is set when the window's display is lost; it must outlive the window.
// Does nothing for a window that is not on X11.
void WatchForLostDisplay(SDL_Window* window, std::atomic<bool>* lost);

// Puts the program's handler of X errors in place, before SDL starts: SDL keeps
// the handler it finds and puts it back when it closes the display, so a
// destroyed window's errors that arrive then are passed over too.
void HandleWindowErrors();
// destroyed is set when another client destroys the window (its X errors are
// passed over from then on, not Xlib's end of the process); it must outlive
// the process's use of the display. Nothing for a window that is not on X11.
void WatchForDestroyedWindow(SDL_Window* window, std::atomic<bool>* destroyed);

}  // namespace kv
