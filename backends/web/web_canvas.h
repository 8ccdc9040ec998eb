// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The picture on the page's canvas: the canvas fills the page at the display's
// own pixel density, and the program's picture is scaled into it with the same
// sharp 4:3 scaling as the window, letterboxed. Only what changed is scaled and
// put on the canvas.

#include <cstdint>
#include <vector>

#include "picture/picture.h"
#include "picture/scaling.h"

namespace kv {

struct WebCanvas {
  int width = 0;  // of the canvas's pixels
  int height = 0;
  ScalePlan plan;
  std::vector<uint32_t> pixels;  // RGBA bytes, as the canvas takes them
  RgbImage shown;                // the picture on the canvas
  bool valid = false;            // the canvas shows shown
};

// Sizes the canvas to the page; true when its size changed (it is then empty).
bool FitCanvasToPage(WebCanvas& canvas);
// Puts the picture on the canvas: the part that differs from what it shows, or
// all of it when whole is set or the canvas shows nothing yet.
void ShowOnCanvas(WebCanvas& canvas, RgbImage image, bool whole);

}  // namespace kv
