// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The small stroked font of the graphics screens: glyphs made of line strokes,
// drawn at character size steps. The font is converted from a Hershey font at
// build time and built into the program as an image (stroke_font_image.h).
//
// Scale law: a font unit is size / scaleDivisor pixels (the built-in font: size / 13,
// so size 13 draws one unit per pixel). Every glyph offset, advance and the cell
// height are taken to the nearest pixel (halves up) from that scale. Sizes below 1
// are drawn as size 1, sizes above 255 as size 255.
//
// Texts are code page 437 bytes. A byte without a glyph draws nothing and takes the
// advance of the blank.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace kv {

// One stroke in font units, y downwards. A dot is a stroke of length zero.
struct StrokeSegment {
  int8_t x1 = 0;
  int8_t y1 = 0;
  int8_t x2 = 0;
  int8_t y2 = 0;
};

struct StrokeGlyph {
  bool defined = false;
  int8_t left = 0;   // left extent in font units; the advance is right - left
  int8_t right = 0;  // right extent
  uint16_t firstSegment = 0;
  uint16_t segmentCount = 0;
};

struct StrokeFont {
  std::array<char, 4> name{};
  int cellTop = 0;     // font units: the top edge of the character cell
  int cellBottom = 0;  // the bottom edge (below the descenders)
  int scaleDivisor = 1;
  std::array<StrokeGlyph, 256> glyphs{};
  std::vector<StrokeSegment> segments;
};

// The image of the built-in font (generated at build time).
std::span<const uint8_t> BuiltInFontImage();

// Checks magic, version, name, sizes and checksum and that every stroke lies within
// its glyph's cell; false (out untouched) on a bad image.
bool ParseStrokeFontImage(std::span<const uint8_t> image, StrokeFont& out);

std::string_view StrokeFontName(const StrokeFont& font);

// Width in pixels of text at character size `size`: exactly the sum of the character
// advances that drawing uses, so a text drawn in one call and character by character
// ends at the same x.
int StrokeTextWidth(const StrokeFont& font, std::string_view text, int size);
int StrokeCharWidth(const StrokeFont& font, uint8_t c, int size);
// Height of the character cell in pixels; umlaut dots and descenders lie inside it.
int StrokeTextHeight(const StrokeFont& font, int size);

// Calls segment(x1, y1, x2, y2) for every stroke of text whose first character cell
// has its top-left corner at (x, y); both end points belong to the stroke.
// direction 0: horizontal. direction 1: turned 90 degrees counter-clockwise about
// (x, y), so the text runs upwards from y and lies right of x, within
// [x, x + height] x [y - width, y]. Other directions are drawn as 0.
void ForEachStrokeSegment(const StrokeFont& font, std::string_view text, int x, int y, int size,
                          int direction, const std::function<void(int, int, int, int)>& segment);

}  // namespace kv
