// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "sdl_window.h"

#include "picture/program_icon.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// The icon the desktop's task bar shows (_NET_WM_ICON on X11), which it scales.
constexpr int kWindowIconSize = 64;
constexpr int kMinimumWidth = 160;
constexpr int kMinimumHeight = 120;

WindowSize ChooseSize(const WindowOptions& options) {
  // Both sides must be positive: 800 by 0 is ignored as a whole and the default size is used.
  if (options.width > 0 && options.height > 0) return WindowSize{options.width, options.height};
  SDL_Rect usable{0, 0, 1280, 960};
  // The full bounds stand in when the usable ones cannot be had; if neither query fills the
  // rectangle, the preset 1280 by 960 remains.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  return DefaultWindowSize(usable.w, usable.h);
}

int RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  // SDL gives a rate of 0 when it is unknown, so that case falls to 60 like a failed query.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 60;
}

bool IsXrgb(Uint32 format) {
  // Both formats keep red, green and blue in the same bits and differ only in the top byte.
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

PictureRect WholeSurface(const SDL_Surface& surface) {
  return PictureRect{0, 0, surface.w, surface.h};
}

// What of the window's surface a picture is drawn into: all of it, or the target
// rectangle alone.
struct SurfaceUpdate {
  // Even when this is true, target must cover the whole surface: the alpha pass and the staging
  // conversion go by target alone.
  bool whole = true;
  PictureRect target;
};

template <typename Picture>
void Scale(const ScalePlan& plan, const Picture& image, const SurfaceUpdate& update,
           uint32_t* pixels, int pitch) {
  if (update.whole) {
    ScalePicture(plan, image, pixels, pitch);
  } else {
    ScalePictureRegion(plan, image, update.target, pixels, pitch);
  }
}

// Into a surface of 0x00RRGGBB or 0xAARRGGBB pixels; the second gets an opaque alpha.
template <typename Picture>
void DrawDirect(const ScalePlan& plan, const Picture& image, SDL_Surface& surface,
                const SurfaceUpdate& update) {
  auto* pixels = static_cast<uint32_t*>(surface.pixels);
  // From bytes to pixels, so 2560 becomes 640; Present comes here only when the pitch divides by
  // 4.
  const int pitch = surface.pitch / 4;
  Scale(plan, image, update, pixels, pitch);
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) return;
  const PictureRect& target = update.target;
  for (int y = target.y; y < target.y + target.height; ++y) {
    uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = target.x; x < target.x + target.width; ++x) row[x] |= 0xFF000000u;
  }
}

// Into a surface of any other format, through the staging copy. The staging copy
// keeps the whole picture, so that a region can be converted alone; a new one is
// drawn whole.
template <typename Picture>
void DrawThroughStaging(SdlWindow& w, const Picture& image, SDL_Surface& surface,
                        SurfaceUpdate& update) {
  const std::size_t size =
      static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h);
  // Only the pixel count is compared. Going from 640 by 480 to 480 by 640 keeps the buffer of
  // 307200 pixels, and there the new plan made in Present already asks for a whole drawing.
  if (w.staging.size() != size) {
    w.staging.assign(size, 0);
    // This changes the caller's update too, so Present then sends the whole surface to the
    // display.
    update = SurfaceUpdate{true, WholeSurface(surface)};
  }
  Scale(w.plan, image, update, w.staging.data(), surface.w);
  const PictureRect& target = update.target;
  // The staging rows are packed, the surface's rows follow its pitch. For a target at 10, 20 on a
  // surface 640 wide with 2-byte pixels and a pitch of 1280, reading starts at pixel 12810 and
  // writing at byte 25620.
  const uint32_t* from =
      w.staging.data() + static_cast<std::ptrdiff_t>(target.y) * surface.w + target.x;
  auto* to = static_cast<uint8_t*>(surface.pixels) +
             static_cast<std::ptrdiff_t>(target.y) * surface.pitch +
             target.x * surface.format->BytesPerPixel;
  SDL_ConvertPixels(target.width, target.height, SDL_PIXELFORMAT_RGB888, from, surface.w * 4,
                    surface.format->format, to, surface.pitch);
}

template <typename Picture>
bool Present(SdlWindow& w, const Picture& image, const PictureRect* changed) {
  // Asked for on each call, because SDL invalidates the old surface when the window is resized.
  SDL_Surface* surface = SDL_GetWindowSurface(w.window);
  if (!surface || surface->w <= 0 || surface->h <= 0) return false;
  SurfaceUpdate update{changed == nullptr, WholeSurface(*surface)};
  // Must come before the region is mapped, which uses the plan. With a new plan the pixels already
  // on the surface have the old scaling, so a region alone would not do.
  if (!PlanMatches(w.plan, image.width, image.height, surface->w, surface->h)) {
    w.plan = MakeScalePlan(image.width, image.height, surface->w, surface->h);
    update.whole = true;
  }
  if (!update.whole) {
    update.target = TargetOfSourceRegion(w.plan, *changed);
    // The change touches no pixel of the window: nothing to send, and still a success.
    if (update.target.width <= 0 || update.target.height <= 0) return true;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const bool direct = IsXrgb(surface->format->format) && surface->pitch % 4 == 0;
  if (direct) {
    DrawDirect(w.plan, image, *surface, update);
  } else {
    DrawThroughStaging(w, image, *surface, update);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // Tested only after drawing, since DrawThroughStaging may have widened a region to the whole
  // surface.
  if (update.whole) return SDL_UpdateWindowSurface(w.window) == 0;
  const SDL_Rect rect{update.target.x, update.target.y, update.target.width, update.target.height};
  // The sender reads the surface's pixels itself, so they must be 32-bit and readable without a
  // lock, which is already released here. When it declines, SDL sends the same rectangle.
  if (direct && !SDL_MUSTLOCK(surface) && w.regions.Send(*surface, rect)) return true;
  return SDL_UpdateWindowSurfaceRects(w.window, &rect, 1) == 0;
}

}  // namespace

bool OpenWindow(SdlWindow& w, const WindowOptions& options, std::string& error) {
  const WindowSize size = ChooseSize(options);
  w.window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              size.width, size.height, SDL_WINDOW_RESIZABLE);
  if (!w.window) {
    error = Joined({"Fenster lässt sich nicht öffnen", "cannot open the window"}) + ": " +
            SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(w.window, kMinimumWidth, kMinimumHeight);
  w.regions.Start(w.window);
  if (options.fullscreen) EnterFullscreen(w.window, w.fullscreen);
  // Read after the change to fullscreen, which may bring another display mode.
  w.refreshHz = RefreshRate(w.window);
  return true;
}

bool PresentRegion(SdlWindow& w, const RgbImage& image, const PictureRect* changed) {
  return Present(w, image, changed);
}

bool PresentRegion(SdlWindow& w, const PaletteFrame& frame, const PictureRect* changed) {
  return Present(w, frame, changed);
}

void ToggleFullscreen(SdlWindow& w) {
  if (IsFullscreen(w.window, w.fullscreen)) {
    LeaveFullscreen(w.window, w.fullscreen);
  } else {
    EnterFullscreen(w.window, w.fullscreen);
  }
  w.refreshHz = RefreshRate(w.window);
}

void SetWindowIcon(SdlWindow& w) {
  RgbaImage icon = DrawProgramIcon(kWindowIconSize);
  if (icon.width == 0) return;
  // The surface borrows the pixels of icon without copying them, so icon must outlive it; a width
  // of 64 makes rows of 256 bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(w.window, surface);
  SDL_FreeSurface(surface);
}

void HideWindow(SdlWindow& w) {
  if (w.window) SDL_HideWindow(w.window);
}

void CloseWindow(SdlWindow& w) {
  // Before the window is destroyed, as the sender's graphics context and image belong to that
  // window and its surface.
  w.regions.Stop();
  if (w.window) SDL_DestroyWindow(w.window);
  // Makes a later HideWindow or a second CloseWindow harmless.
  w.window = nullptr;
  w.staging.clear();
  // clear alone would keep the capacity allocated.
  w.staging.shrink_to_fit();
}

}  // namespace kv
