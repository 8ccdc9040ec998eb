// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "graphics/kernel_damage.h"

#include "run/platform.h"

namespace kv {
namespace kernel {

// The bounding box also covers the gap between its parts: {0,0,1,1} with {8,8,9,9} gives
// {0,0,9,9}.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle must stay out of the min and max: the default's left and top of 0 would
  // stretch the result to the screen's corner.
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

void Touch(GraphicsKernel& g, const PixelRect& rect) {
  // Clipped first, so drawing outside the clip neither grows the damage nor trips the watch.
  const PixelRect drawn = Intersection(rect, g.clip);
  if (Empty(drawn)) return;
  g.damage = Union(g.damage, drawn);
  if (!Empty(Intersection(drawn, g.watched))) g.watchedDrawnOn = true;
}

void TouchWholeScreen(GraphicsKernel& g) {
  // Replaces older damage and ignores the clip; open and the size must already be set.
  g.damage = g.open ? PixelRect{0, 0, g.width - 1, g.height - 1} : PixelRect{};
  g.watchedDrawnOn = true;
}

}  // namespace kernel

void SetClipRect(Platform& p, const PixelRect& rect) {
  auto& g = p.graphics;
  if (!g.open) return;
  const PixelRect screen = kernel::WholeScreen(g);
  // A rect wholly off screen leaves an empty clip: 700 to 800 on a 640-wide screen becomes 700 to
  // 639.
  g.clip = {std::max(rect.left, screen.left), std::max(rect.top, screen.top),
            std::min(rect.right, screen.right), std::min(rect.bottom, screen.bottom)};
}

void ResetClipRect(Platform& p) {
  if (p.graphics.open) p.graphics.clip = kernel::WholeScreen(p.graphics);
}

PixelRect TakeDamage(Platform& p) {
  const PixelRect damage = p.graphics.damage;
  p.graphics.damage = PixelRect{};
  return damage;
}

void WatchRect(Platform& p, const PixelRect& rect) {
  // Kept unclipped; an empty rect is flagged only by whole-screen changes.
  p.graphics.watched = rect;
  p.graphics.watchedDrawnOn = false;
}

bool WatchedDrawnOn(const Platform& p) {
  return p.graphics.watchedDrawnOn;
}

}  // namespace kv
