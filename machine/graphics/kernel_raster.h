// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The kernel's raster primitives: pixels, spans and lines into the framebuffer,
// within the clip rectangle, on 16-bit coordinates.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "graphics/graphics_kernel.h"

namespace kv::kernel {

inline constexpr int kMinCoordinate = -32768;
inline constexpr int kMaxCoordinate = 32767;

// Coordinates are 16-bit; anything beyond is taken to the nearest 16-bit value,
// which keeps every loop of the kernel bounded.
inline int Clamp16(int v) {
  return std::clamp(v, kMinCoordinate, kMaxCoordinate);
}

inline bool Inside(const GraphicsKernel& g, int x, int y) {
  return x >= g.clip.left && y >= g.clip.top && x <= g.clip.right && y <= g.clip.bottom;
}

inline void Plot(GraphicsKernel& g, int x, int y, uint8_t colour) {
  if (!Inside(g, x, y)) return;
  g.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
           static_cast<std::size_t>(x)] = colour;
}

void HorizontalSpan(GraphicsKernel& g, int x1, int x2, int y, uint8_t colour);
// A line whose pixels the caller has already counted into the damage.
void RasterLineUncounted(GraphicsKernel& g, int x1, int y1, int x2, int y2, uint8_t colour);

}  // namespace kv::kernel
