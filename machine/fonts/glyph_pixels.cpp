// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "fonts/glyph_pixels.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "graphics/line_walk.h"

namespace kv {
namespace {

// Every size and direction of every glyph would be 130,000 entries; a program
// uses a few hundred. Past this many, the cache starts again.
constexpr std::size_t kMostGlyphs = 2048;

// Draws a glyph's strokes once at the origin, turns the pixels into runs along rows with their
// bounding box, and keeps the result by code, size and direction. The key says nothing of the
// font, so the cache must be cleared when the font changes.
GlyphPixels Rasterise(const StrokeFont& font, uint8_t code, int size, int direction) {
  std::vector<std::pair<int, int>> pixels;  // (y, x)
  const char text = static_cast<char>(code);
  ForEachStrokeSegment(font, std::string_view(&text, 1), 0, 0, size, direction,
                       [&pixels](int x1, int y1, int x2, int y2) {
                         WalkLine(x1, y1, x2, y2,
                                  [&pixels](int x, int y) { pixels.emplace_back(y, x); });
                       });
  // Pairs of (y, x) sort by row, then column, and pixels shared by crossing strokes fall out. The
  // runs rely on this: x = 2, 3, 4, 6 on one row gives 2..4 and 6..6.
  std::sort(pixels.begin(), pixels.end());
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  GlyphPixels glyph;
  for (const auto& [y, x] : pixels) {
    if (!glyph.runs.empty() && glyph.runs.back().dy == y && glyph.runs.back().dx2 + 1 == x) {
      glyph.runs.back().dx2 = x;
    } else {
      glyph.runs.push_back(GlyphRun{y, x, x});
    }
    // The first pixel sets the box; otherwise the origin would be counted in.
    if (glyph.right < glyph.left) {
      glyph.left = glyph.right = x;
      glyph.top = glyph.bottom = y;
    }
    glyph.left = std::min(glyph.left, x);
    glyph.right = std::max(glyph.right, x);
    glyph.top = std::min(glyph.top, y);
    glyph.bottom = std::max(glyph.bottom, y);
  }
  return glyph;
}

}  // namespace

const GlyphPixels& GlyphPixelCache::Of(const StrokeFont& font, uint8_t code, int size,
                                       int direction) {
  const int clampedSize = std::clamp(size, 1, 255);
  // Code 65 at size 2 in direction 1 gives 65 + 512 + 65536 = 66113. The clamping keeps the size
  // within its eight bits.
  const uint32_t key = code | (static_cast<uint32_t>(clampedSize) << 8) |
                       (static_cast<uint32_t>(direction == 1) << 16);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  if (glyphs_.size() >= kMostGlyphs) glyphs_.clear();
  return glyphs_.emplace(key, Rasterise(font, code, clampedSize, direction)).first->second;
}

}  // namespace kv
