// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The kernel's text: the 8 x 8 default font from the console's glyphs, the
// stroked small font from its kept glyph pixels, the text style and the pen.
#include <algorithm>
#include <cstdint>
#include <string>

#include "console/console_font.h"
#include "graphics/graphics_kernel.h"
#include "graphics/kernel_damage.h"
#include "graphics/kernel_raster.h"
#include "run/platform.h"

namespace kv {
namespace {

using kernel::Clamp16;
using kernel::kMaxCoordinate;
using kernel::kMinCoordinate;

// Draws text in the current style and keeps the style and the pen. OutTextXY and OutText both go
// through DrawText, which traces the call, clamps the position and picks DrawStrokeText or
// DrawBitmapText by g.font. Either one returns the box it counted as damage, and DrawText passes
// that box on to NoteDrawnText with the text. SetTextStyle sets the font, direction and size that
// drawing and measuring share, so it must come before the text it is meant for. OutText moves the
// pen after a horizontal text; OutTextXY leaves it alone.
PixelRect DrawBitmapText(Platform& p, int x, int y, std::string_view text) {
  auto& g = p.graphics;
  const int size = std::max(1, g.charSize);
  // The sum is made in 64 bits and then capped, so a long text cannot overflow the box. Two
  // characters of size 2 at x = 10 end at 10 + 2 * 8 * 2 - 1 = 41.
  const int64_t right = x + static_cast<int64_t>(text.size()) * 8 * size - 1;
  const PixelRect extent{x, y, static_cast<int>(std::min<int64_t>(right, kMaxCoordinate)),
                         y + 8 * size - 1};
  kernel::Touch(g, extent);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = ConsoleGlyph(static_cast<uint8_t>(text[i]));
    const int cellX = x + static_cast<int>(i) * 8 * size;
    // The 8 x 16 console glyphs, every second row, give the 8 x 8 cell of the default font.
    for (int row = 0; row < 8; ++row) {
      // The odd rows are taken: row 0 reads byte 1 and row 7 reads byte 15.
      const uint8_t bits = glyph[row * 2 + 1];
      for (int column = 0; column < 8; ++column) {
        // The highest bit is the leftmost column. A clear bit writes nothing, so what lies behind
        // the text shows through.
        if ((bits & (0x80 >> column)) == 0) continue;
        // Each set bit becomes a block of size by size pixels: at size 2, column 3 covers cellX +
        // 6 and cellX + 7.
        for (int sy = 0; sy < size; ++sy) {
          for (int sx = 0; sx < size; ++sx) {
            kernel::Plot(g, cellX + column * size + sx, y + row * size + sy, g.colour);
          }
        }
      }
    }
  }
  return extent;
}

// A glyph whose pixels all lie within 16-bit coordinates is drawn from the kept
// pixels; one beyond (whose strokes' ends are taken to the nearest 16-bit value)
// stroke by stroke.
bool WithinCoordinates(const GlyphPixels& glyph, int x, int y) {
  return static_cast<int64_t>(x) + glyph.left >= kMinCoordinate &&
         static_cast<int64_t>(x) + glyph.right <= kMaxCoordinate &&
         static_cast<int64_t>(y) + glyph.top >= kMinCoordinate &&
         static_cast<int64_t>(y) + glyph.bottom <= kMaxCoordinate;
}

// Adds each stroke's box to the caller's extent and reports no damage itself; DrawStrokeText does
// that once for the whole text.
void DrawGlyphStrokes(GraphicsKernel& g, uint8_t code, int x, int y, PixelRect& extent) {
  const char text = static_cast<char>(code);
  ForEachStrokeSegment(g.smallFont, std::string_view(&text, 1), x, y, g.charSize, g.direction,
                       [&g, &extent](int x1, int y1, int x2, int y2) {
                         extent = kernel::Union(extent, kernel::Extent(Clamp16(x1), Clamp16(y1),
                                                                       Clamp16(x2), Clamp16(y2)));
                         kernel::RasterLineUncounted(g, x1, y1, x2, y2, g.colour);
                       });
}

// The text's glyphs one after the other, as ForEachStrokeSegment lays them out;
// the damage is the extent of all their strokes at once, which it returns.
PixelRect DrawStrokeText(GraphicsKernel& g, int x, int y, std::string_view text) {
  PixelRect extent;
  int pen = 0;
  for (const char ch : text) {
    const auto code = static_cast<uint8_t>(ch);
    // Direction 1 runs up the screen. After widths of 6 and 5 the third glyph starts at x + 11, or
    // at y - 11 when vertical.
    const int originX = g.direction == 1 ? x : x + pen;
    const int originY = g.direction == 1 ? y - pen : y;
    // The pen moves before the checks below, so a glyph that is undefined or has no pixels still
    // takes up its width.
    pen += StrokeCharWidth(g.smallFont, code, g.charSize);
    if (!g.smallFont.glyphs[code].defined) continue;
    // Neither colour nor position goes into this lookup; both are applied when the runs are drawn.
    const GlyphPixels& glyph = g.glyphPixels.Of(g.smallFont, code, g.charSize, g.direction);
    if (glyph.right < glyph.left) continue;
    if (!WithinCoordinates(glyph, originX, originY)) {
      DrawGlyphStrokes(g, code, originX, originY, extent);
      continue;
    }
    extent = kernel::Union(extent, {originX + glyph.left, originY + glyph.top,
                                    originX + glyph.right, originY + glyph.bottom});
    for (const GlyphRun& run : glyph.runs)
      kernel::HorizontalSpan(g, originX + run.dx1, originX + run.dx2, originY + run.dy, g.colour);
  }
  kernel::Touch(g, extent);
  return extent;
}

void DrawText(Platform& p, int x, int y, std::string_view text) {
  auto& g = p.graphics;
  // The trace comes before the test for open graphics and the clamping, so it shows each call with
  // the coordinates as given.
  if (TraceEnabled(p)) {
    TraceEvent(p, "text",
               std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(g.charSize) +
                   " " + std::to_string(g.colour) + " " + QuoteTraceText(text));
  }
  if (!g.open) return;
  x = Clamp16(x);
  y = Clamp16(y);
  if (g.font == kSmallFont) {
    // The text is drawn while the arguments are evaluated, so NoteDrawnText runs after the pixels
    // are written and gets their box.
    NoteDrawnText(p, x, y, text, DrawStrokeText(g, x, y, text));
  } else {
    NoteDrawnText(p, x, y, text, DrawBitmapText(p, x, y, text));
  }
  ++g.generation;
}

}  // namespace

void SetTextStyle(Platform& p, int font, int direction, int charSize) {
  auto& g = p.graphics;
  // Direction and size are set first and stay in force even when the font asked for is refused.
  g.direction = direction == 1 ? 1 : 0;
  g.charSize = std::clamp(charSize, 1, 32);
  if (font == kDefaultFont) {
    g.font = kDefaultFont;
    return;
  }
  // A small font that is not registered falls through and is reported as not found, like the other
  // stroked fonts.
  if (font == kSmallFont && g.smallFontRegistered) {
    g.font = kSmallFont;
    return;
  }
  static const char* const kFontFiles[] = {"",         "TRIP.CHR", "LITT.CHR", "SANS.CHR",
                                           "GOTH.CHR", "SCRI.CHR", "SIMP.CHR", "TSCR.CHR",
                                           "LCOM.CHR", "EURO.CHR", "BOLD.CHR"};
  g.font = kDefaultFont;
  // The table has eleven names, for fonts 0 to 10, and this check guards the index; both must
  // change together.
  if (font < 0 || font > 10) {
    g.result = grInvalidFontNum;
    return;
  }
  g.lastFontFile = kFontFiles[font];
  g.result = grFontNotFound;
}

int TextWidth(const Platform& p, std::string_view text) {
  const auto& g = p.graphics;
  if (g.font == kSmallFont) return StrokeTextWidth(g.smallFont, text, g.charSize);
  // Eight pixels a character times the size: five characters at size 2 measure 80. The direction
  // plays no part.
  return static_cast<int>(text.size()) * 8 * g.charSize;
}

int TextHeight(const Platform& p, std::string_view text) {
  (void)text;
  const auto& g = p.graphics;
  if (g.font == kSmallFont) return StrokeTextHeight(g.smallFont, g.charSize);
  return 8 * g.charSize;
}

void OutTextXY(Platform& p, int x, int y, std::string_view text) {
  DrawText(p, x, y, text);
}

void MoveTo(Platform& p, int x, int y) {
  p.graphics.currentX = Clamp16(x);
  p.graphics.currentY = Clamp16(y);
}

void OutText(Platform& p, std::string_view text) {
  auto& g = p.graphics;
  DrawText(p, g.currentX, g.currentY, text);
  // Only a horizontal text moves the pen: from 100, three characters of the default font at size 1
  // take it to 124. After a vertical text it stays where it was.
  if (g.direction == 0) g.currentX = Clamp16(g.currentX + TextWidth(p, text));
}

}  // namespace kv
