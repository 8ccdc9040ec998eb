// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "fonts/stroke_font.h"

#include <algorithm>
#include <cstring>

#include "fonts/stroke_font_image.h"

namespace kv {
namespace {

// Checks a stroke-font image, turns it into a StrokeFont, and measures and draws text with that.
// ParseStrokeFontImage checks the header first, then makes segments from the points of each
// defined glyph, and fills `out` only at the end, so a rejected image leaves the caller's font as
// it was. Measuring and drawing share the same scaling and the same advance per character, so a
// text's width is the way its pen travels.
constexpr char kFontName[4] = {'L', 'I', 'T', 'T'};

unsigned ReadU16(std::span<const uint8_t> b, size_t at) {
  // The low byte comes first: 0x34 0x12 reads as 0x1234. The caller has checked that both bytes
  // are there.
  return static_cast<unsigned>(b[at]) | (static_cast<unsigned>(b[at + 1]) << 8);
}

uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

int ReadI8(std::span<const uint8_t> b, size_t at) {
  // The cast brings back the sign: 0xFE reads as -2.
  return static_cast<int8_t>(b[at]);
}

bool ParseHeader(std::span<const uint8_t> image, unsigned& glyphCount) {
  // The size is checked first because the checks below read at fixed places of the header.
  if (image.size() < kStrokeHeaderSize) return false;
  if (!std::equal(std::begin(kStrokeMagic), std::end(kStrokeMagic), image.begin())) return false;
  if (image[4] != kStrokeFormatVersion) return false;
  if (std::memcmp(image.data() + kStrokeNameOffset, kFontName, sizeof kFontName) != 0) {
    return false;
  }
  // The length must match exactly, so an image cut short or with bytes added fails before the
  // checksum is worked out.
  if (ReadU32(image, kStrokeDataLengthOffset) != image.size() - kStrokeHeaderSize) return false;
  if (ReadU32(image, kStrokeChecksumOffset) !=
      StrokeImageChecksum(image.subspan(kStrokeHeaderSize))) {
    return false;
  }
  glyphCount = ReadU16(image, kStrokeGlyphCountOffset);
  return true;
}

// Turns the glyph's points into segments; false if a point lies outside its cell.
bool AddGlyphSegments(std::span<const uint8_t> points, const StrokeGlyph& glyph,
                      const StrokeFont& font, std::vector<StrokeSegment>& segments) {
  size_t runStart = 0;  // first point of the current polyline
  // The loop goes one step past the last point, so the end of the list closes the last polyline
  // just as a pen-up does.
  for (size_t i = 0; i <= points.size() / 2; ++i) {
    const bool end = i == points.size() / 2;
    const bool penUp = !end && static_cast<int8_t>(points[2 * i]) == kStrokePenUp;
    if (!end && !penUp) {
      const int x = ReadI8(points, 2 * i);
      const int y = ReadI8(points, 2 * i + 1);
      if (x < glyph.left || x > glyph.right || y < font.cellTop || y > font.cellBottom) {
        return false;
      }
      continue;
    }
    // A pen-up is marked by its x alone; its y must be 0.
    if (penUp && points[2 * i + 1] != 0) return false;
    const size_t runLength = i - runStart;
    // A lone point becomes a segment of no length, so that a dot is drawn. Two pen-ups in a row
    // leave a run of 0 points and add nothing.
    if (runLength == 1) {
      const auto x = static_cast<int8_t>(points[2 * runStart]);
      const auto y = static_cast<int8_t>(points[2 * runStart + 1]);
      segments.push_back(StrokeSegment{x, y, x, y});
    }
    // A run of n points gives n - 1 segments: with a pen-up at index 3, the points 0, 1, 2 give
    // 0-1 and 1-2.
    for (size_t k = runStart + 1; k < i; ++k) {
      segments.push_back(StrokeSegment{
          static_cast<int8_t>(points[2 * (k - 1)]), static_cast<int8_t>(points[2 * (k - 1) + 1]),
          static_cast<int8_t>(points[2 * k]), static_cast<int8_t>(points[2 * k + 1])});
    }
    runStart = i + 1;
  }
  return true;
}

int ClampedSize(int size) {
  return std::clamp(size, 1, 255);
}

// units (>= 0) font units at the given size, to the nearest pixel, halves up.
int Scaled(const StrokeFont& font, int units, int size) {
  const int divisor = font.scaleDivisor;
  // Adding half the divisor before dividing rounds halves up: 5 units at size 3 with divisor 10
  // are 1.5 pixels, and (30 + 10) / 20 gives 2. Integer division cuts towards zero, so this holds
  // only for units that are not negative.
  return (2 * units * ClampedSize(size) + divisor) / (2 * divisor);
}

const StrokeGlyph& GlyphOrBlank(const StrokeFont& font, uint8_t c) {
  // The parser refuses a font without a blank, so a parsed font has this stand-by.
  return font.glyphs[c].defined ? font.glyphs[c] : font.glyphs[' '];
}

}  // namespace

bool ParseStrokeFontImage(std::span<const uint8_t> image, StrokeFont& out) {
  unsigned glyphCount = 0;
  if (!ParseHeader(image, glyphCount)) return false;
  const std::span<const uint8_t> data = image.subspan(kStrokeHeaderSize);
  // The metrics and the whole glyph table must be there before they are read below.
  if (data.size() < kStrokeMetricsSize + kStrokeGlyphTableSize) return false;

  StrokeFont font;
  std::copy(std::begin(kFontName), std::end(kFontName), font.name.begin());
  font.cellTop = ReadI8(data, 0);
  font.cellBottom = ReadI8(data, 1);
  font.scaleDivisor = data[2];
  const unsigned pointCount = ReadU16(data, 4);
  // A divisor of 0 would make Scaled divide by zero, and the cell's height has to be positive.
  if (font.cellTop >= font.cellBottom || font.scaleDivisor == 0 || data[3] != 0) return false;
  if (data.size() != kStrokeMetricsSize + kStrokeGlyphTableSize + 2 * size_t{pointCount}) {
    return false;
  }
  const std::span<const uint8_t> points = data.subspan(kStrokeMetricsSize + kStrokeGlyphTableSize);

  unsigned defined = 0;
  for (int code = 0; code < 256; ++code) {
    const size_t entry = kStrokeMetricsSize + code * kStrokeGlyphEntrySize;
    const unsigned flag = data[entry];
    const int left = ReadI8(data, entry + 1);
    const int right = ReadI8(data, entry + 2);
    const unsigned first = ReadU16(data, entry + 3);
    const unsigned count = ReadU16(data, entry + 5);
    if (flag == 0) {
      // An entry without a glyph must be zero throughout; anything else rejects the image.
      if (left != 0 || right != 0 || first != 0 || count != 0) return false;
      continue;
    }
    // Both numbers have 16 bits, so their sum cannot overflow, and the test keeps the subspan
    // below within the points.
    if (flag != 1 || left > right || first + count > pointCount) return false;
    StrokeGlyph& glyph = font.glyphs[code];
    glyph.defined = true;
    glyph.left = static_cast<int8_t>(left);
    glyph.right = static_cast<int8_t>(right);
    const size_t segmentsBefore = font.segments.size();
    if (!AddGlyphSegments(points.subspan(2 * size_t{first}, 2 * size_t{count}), glyph, font,
                          font.segments)) {
      return false;
    }
    // The glyph stores its place in the segment list in 16 bits, so the total is tested before it
    // is narrowed.
    if (font.segments.size() > 0xFFFF) return false;
    glyph.firstSegment = static_cast<uint16_t>(segmentsBefore);
    glyph.segmentCount = static_cast<uint16_t>(font.segments.size() - segmentsBefore);
    ++defined;
  }
  // The blank's advance is the advance of every byte without a glyph.
  if (defined != glyphCount || !font.glyphs[' '].defined) return false;
  out = std::move(font);
  return true;
}

std::string_view StrokeFontName(const StrokeFont& font) {
  return std::string_view(font.name.data(), font.name.size());
}

int StrokeCharWidth(const StrokeFont& font, uint8_t c, int size) {
  const StrokeGlyph& glyph = GlyphOrBlank(font, c);
  return Scaled(font, glyph.right - glyph.left, size);
}

int StrokeTextWidth(const StrokeFont& font, std::string_view text, int size) {
  int width = 0;
  // Each character is rounded by itself, as in drawing: two characters of 1.5 pixels make 4, not
  // 3.
  for (char c : text) width += StrokeCharWidth(font, static_cast<uint8_t>(c), size);
  return width;
}

int StrokeTextHeight(const StrokeFont& font, int size) {
  return Scaled(font, font.cellBottom - font.cellTop, size);
}

void ForEachStrokeSegment(const StrokeFont& font, std::string_view text, int x, int y, int size,
                          int direction, const std::function<void(int, int, int, int)>& segment) {
  int pen = 0;  // distance of the current character cell from the first, along the text
  for (char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    const StrokeGlyph& glyph = font.glyphs[c];
    if (glyph.defined) {
      for (int i = 0; i < glyph.segmentCount; ++i) {
        const StrokeSegment& s = font.segments[glyph.firstSegment + i];
        // Along the text (u) and down the cell (v), in pixels from the cell's corner.
        const int u1 = pen + Scaled(font, s.x1 - glyph.left, size);
        const int v1 = Scaled(font, s.y1 - font.cellTop, size);
        const int u2 = pen + Scaled(font, s.x2 - glyph.left, size);
        const int v2 = Scaled(font, s.y2 - font.cellTop, size);
        if (direction == 1) {
          // Direction 1 turns the text a quarter to the left, so it runs up the screen: u = 10, v
          // = 3 lands at (x + 3, y - 10).
          segment(x + v1, y - u1, x + v2, y - u2);
        } else {
          segment(x + u1, y + v1, x + u2, y + v2);
        }
      }
    }
    // The pen moves by the rounded width, the same that StrokeTextWidth adds up.
    pen += StrokeCharWidth(font, c, size);
  }
}

}  // namespace kv
