// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The pixels of stroke-font glyphs, rasterised once per glyph, size and direction
// and kept: texts repeat the same few glyphs at the same few sizes, and drawing
// the kept pixels costs a fraction of walking every stroke again. The pixels are
// those of the glyph's strokes drawn as lines (line_walk.h), as runs along rows.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "fonts/stroke_font.h"

namespace kv {

// A run of pixels on one row, relative to the glyph's origin.
struct GlyphRun {
  int dy = 0;
  int dx1 = 0;
  int dx2 = 0;
};

struct GlyphPixels {
  std::vector<GlyphRun> runs;  // by row, then column; no two overlap
  // The box of all pixels relative to the origin; empty (right < left) without any.
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
};

// The origin of a glyph is where ForEachStrokeSegment puts the cell of a text's
// first character: its pixels are those of the glyph drawn alone at (0, 0).
class GlyphPixelCache {
 public:
  // The glyph's pixels; the reference stays valid until the next call.
  const GlyphPixels& Of(const StrokeFont& font, uint8_t code, int size, int direction);
  // The font changed: nothing kept holds.
  void Clear() { glyphs_.clear(); }

 private:
  std::unordered_map<uint32_t, GlyphPixels> glyphs_;
};

}  // namespace kv
