// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The one window: opened at the size asked for (or the largest 4:3 size inside
// most of the desktop), shown through its window surface with
// the program's own scaling, so that no GPU stack is loaded for it.

#include <SDL.h>

#include <string>
#include <vector>

#include "picture/picture.h"
#include "picture/scaling.h"
#include "run/window_options.h"
#include "sdl_fullscreen.h"
#include "x11_region_updates.h"

namespace kv {

inline constexpr const char* kWindowTitle = "KVADRUM 2";

struct SdlWindow {
  SDL_Window* window = nullptr;
  ScalePlan plan;
  std::vector<uint32_t> staging;  // for a surface whose pixels are not 0x00RRGGBB
  int refreshHz = 60;
  FullscreenState fullscreen;
  X11RegionSender regions;  // small updates without a round trip
};

// Needs SDL's video subsystem. On failure false with a message.
bool OpenWindow(SdlWindow& w, const WindowOptions& options, std::string& error);
// Scales the picture into the window and shows it; false when the window has no
// surface. Where the region of the picture that changed is known (in the
// picture's pixels; nullptr for the whole picture), only it is scaled and sent to
// the display.
bool PresentRegion(SdlWindow& w, const RgbImage& image, const PictureRect* changed);
// The same straight from the graphics framebuffer.
bool PresentRegion(SdlWindow& w, const PaletteFrame& frame, const PictureRect* changed);
void ToggleFullscreen(SdlWindow& w);
// The program's face as the window's icon (_NET_WM_ICON on X11), for the task bar.
void SetWindowIcon(SdlWindow& w);
void HideWindow(SdlWindow& w);
void CloseWindow(SdlWindow& w);

}  // namespace kv
