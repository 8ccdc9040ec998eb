// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Small changes of the window's picture sent to the X server without waiting for
// its answer. SDL sends every update of the window's surface through the shared
// picture and then waits for the server (a round trip, so that it may reuse the
// shared memory): a blinking prompt would wake the program twice a blink. An
// update of a small region is instead copied into the connection's buffer and
// flushed: the surface's pixels may change at once, and nothing waits.

#include <SDL.h>

#include <memory>

namespace kv {

struct X11RegionUpdates;

// Does nothing (and Send returns false) where the window is not on X11 or this
// build has no Xlib.
struct X11RegionSender {
  X11RegionSender();
  ~X11RegionSender();
  X11RegionSender(const X11RegionSender&) = delete;
  X11RegionSender& operator=(const X11RegionSender&) = delete;

  void Start(SDL_Window* window);
  // Sends rect of the window's surface (0x00RRGGBB pixels); false when it cannot,
  // and the caller updates the surface through SDL.
  bool Send(SDL_Surface& surface, const SDL_Rect& rect);
  void Stop();
  // The display is gone: let go without a word to it.
  void Abandon();

  std::unique_ptr<X11RegionUpdates> x11;
};

// Regions up to this many pixels go this way; a bigger one is cheaper through
// the shared picture, whose round trip then matters less.
inline constexpr int kLargestSentRegion = 64 * 1024;

}  // namespace kv
