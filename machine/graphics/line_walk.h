// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The pixels of a straight line from (x1, y1) to (x2, y2), both ends included,
// in the order of Bresenham's walk from the first end. The kernel draws every line
// with it, so a line made of cached pixels is the line the kernel would draw.

#include <cstdlib>

namespace kv {

template <typename PlotPixel>
void WalkLine(int x1, int y1, int x2, int y2, PlotPixel plot) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    plot(x, y);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace kv
