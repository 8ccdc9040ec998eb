// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The kernel's bookkeeping of what drawing changed: rectangles of pixels, the
// damage the display takes and the rectangle the program watches.

#include <algorithm>

#include "graphics/graphics_kernel.h"

namespace kv::kernel {

inline PixelRect WholeScreen(const GraphicsKernel& g) {
  return {0, 0, g.width - 1, g.height - 1};
}

inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

PixelRect Union(const PixelRect& a, const PixelRect& b);

// The rectangle with these two corners, in either order.
inline PixelRect Extent(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Drawing may change pixels of rect (as far as the clip lets it): the damage
// grows to hold them, and a watched rectangle they reach counts as drawn on.
void Touch(GraphicsKernel& g, const PixelRect& rect);

// Opening, clearing or closing the screen: all of it changes.
void TouchWholeScreen(GraphicsKernel& g);

}  // namespace kv::kernel
