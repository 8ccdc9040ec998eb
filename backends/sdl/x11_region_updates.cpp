// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "x11_region_updates.h"

#include <SDL_syswm.h>

#include <cstdint>

#ifdef KVADRUM_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace kv {

#ifdef KVADRUM_HAVE_X11
struct X11RegionUpdates {
  Display* display = nullptr;
  ::Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  // An image over the surface's own pixels, made anew when the surface changes.
  XImage* image = nullptr;
  void* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

namespace {

void ForgetImage(X11RegionUpdates& x) {
  if (!x.image) return;
  x.image->data = nullptr;  // the surface's pixels belong to SDL
  XDestroyImage(x.image);
  x.image = nullptr;
}

bool ImageOver(X11RegionUpdates& x, SDL_Surface& surface) {
  if (x.image && x.pixels == surface.pixels && x.width == surface.w && x.height == surface.h &&
      x.pitch == surface.pitch) {
    return true;
  }
  ForgetImage(x);
  x.image = XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0,
                         static_cast<char*>(surface.pixels), static_cast<unsigned>(surface.w),
                         static_cast<unsigned>(surface.h), 32, surface.pitch);
  // The pixels are 32-bit words of this machine; Xlib turns them round for a
  // server of the other byte order.
  constexpr uint16_t kProbe = 1;
  if (x.image)
    x.image->byte_order = *reinterpret_cast<const uint8_t*>(&kProbe) == 1 ? LSBFirst : MSBFirst;
  x.pixels = surface.pixels;
  x.width = surface.w;
  x.height = surface.h;
  x.pitch = surface.pitch;
  return x.image != nullptr;
}

}  // namespace

void X11RegionSender::Start(SDL_Window* window) {
  Stop();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return;
  // The surface holds 32-bit pixels of the window's own visual only at depth 24 or 32.
  if (attributes.depth != 24 && attributes.depth != 32) return;
  auto x = std::make_unique<X11RegionUpdates>();
  x->display = info.info.x11.display;
  x->window = info.info.x11.window;
  x->visual = attributes.visual;
  x->depth = attributes.depth;
  x->gc = XCreateGC(x->display, x->window, 0, nullptr);
  if (!x->gc) return;
  x11 = std::move(x);
}

bool X11RegionSender::Send(SDL_Surface& surface, const SDL_Rect& rect) {
  if (!x11 || rect.w <= 0 || rect.h <= 0 || rect.w * rect.h > kLargestSentRegion) return false;
  if (surface.format->BytesPerPixel != 4 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.w > surface.w || rect.y + rect.h > surface.h) {
    return false;
  }
  if (!ImageOver(*x11, surface)) return false;
  XPutImage(x11->display, x11->window, x11->gc, x11->image, rect.x, rect.y, rect.x, rect.y,
            static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
  XFlush(x11->display);
  return true;
}

void X11RegionSender::Stop() {
  if (!x11) return;
  ForgetImage(*x11);
  XFreeGC(x11->display, x11->gc);
  x11.reset();
}

void X11RegionSender::Abandon() {
  if (!x11) return;
  ForgetImage(*x11);  // client-side only
  x11.reset();
}
#else
struct X11RegionUpdates {};
void X11RegionSender::Start(SDL_Window* /*window*/) {}
bool X11RegionSender::Send(SDL_Surface& /*surface*/, const SDL_Rect& /*rect*/) {
  return false;
}
void X11RegionSender::Stop() {}
void X11RegionSender::Abandon() {}
#endif

X11RegionSender::X11RegionSender() = default;
X11RegionSender::~X11RegionSender() {
  Stop();
}

}  // namespace kv
