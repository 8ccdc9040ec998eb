// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "web_canvas.h"

#include <emscripten.h>

#include <cstddef>

// clang-format off
EM_JS(int, kv_canvas_fit, (int* width, int* height), {
  const canvas = document.getElementById('screen');
  const ratio = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
  let resized = 0;
  if (canvas.width !== w || canvas.height !== h) {
    // Assigning either dimension clears a canvas, even when the value stays the same, so both are
    // set only if one of them differs.
    canvas.width = w;
    canvas.height = h;
    resized = 1;
  }
  HEAP32[width >> 2] = w;
  HEAP32[height >> 2] = h;
  return resized;
});

// The bytes are a view straight into the program's memory, made anew for each call, not a copy.
// The whole buffer is described, but only the rectangle x, y, w, h of it reaches the canvas.
EM_JS(void, kv_canvas_put, (const uint32_t* rgba, int width, int height, int x, int y, int w, int h), {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  context.putImageData(new ImageData(bytes, width, height), 0, 0, x, y, w, h);
  if (Module['onFrame']) Module['onFrame']();
});
// clang-format on

namespace kv {
namespace {

// 0x00RRGGBB, as the scaling writes it, to the bytes R, G, B, 255.
void ToCanvasBytes(std::vector<uint32_t>& pixels, int pitch, const PictureRect& rect) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    uint32_t* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const uint32_t v = row[x];
      // 0x00112233 becomes 0xFF332211, which lies in little-endian memory as 11 22 33 FF. The
      // change is made in place, and a second pass would swap red and blue back, so rect must
      // cover only freshly scaled pixels.
      row[x] = 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
    }
  }
}

}  // namespace

bool FitCanvasToPage(WebCanvas& canvas) {
  const bool resized = kv_canvas_fit(&canvas.width, &canvas.height) != 0;
  // Makes the next ShowOnCanvas draw everything, even if the picture itself is unchanged.
  if (resized) canvas.valid = false;
  return resized;
}

void ShowOnCanvas(WebCanvas& canvas, RgbImage image, bool whole) {
  if (canvas.width <= 0 || canvas.height <= 0) return;
  if (!PlanMatches(canvas.plan, image.width, image.height, canvas.width, canvas.height)) {
    canvas.plan = MakeScalePlan(image.width, image.height, canvas.width, canvas.height);
    whole = true;
  }
  if (!canvas.valid || canvas.shown.width != image.width || canvas.shown.height != image.height) {
    whole = true;
  }
  const std::size_t area =
      static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height);
  // A canvas going from 800x600 to 600x800 keeps its area and passes this test; the cleared valid
  // flag has already set whole by then.
  if (canvas.pixels.size() != area) {
    canvas.pixels.assign(area, 0);
    whole = true;
  }
  PictureRect target{0, 0, canvas.width, canvas.height};
  if (whole) {
    ScalePicture(canvas.plan, image, canvas.pixels.data(), canvas.width);
  } else {
    // Both pictures have the same size here, since a difference in size has set whole above.
    target = TargetOfSourceRegion(canvas.plan, ChangedRegion(canvas.shown, image));
    if (target.width <= 0 || target.height <= 0) {
      // Nothing reaches the canvas, so the page's onFrame is not called either; valid is already
      // true on this path.
      canvas.shown = std::move(image);
      return;
    }
    ScalePictureRegion(canvas.plan, image, target, canvas.pixels.data(), canvas.width);
  }
  ToCanvasBytes(canvas.pixels, canvas.width, target);
  kv_canvas_put(canvas.pixels.data(), canvas.width, canvas.height, target.x, target.y, target.width,
                target.height);
  canvas.shown = std::move(image);
  canvas.valid = true;
}

}  // namespace kv
