// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "picture/picture.h"

#include <algorithm>
#include <array>

#include "console/console_font.h"
#include "run/platform.h"

namespace kv {
namespace {

// Paints the graphics framebuffer or the text console into an RGB image. RenderPicture picks the
// source; the full renderers size the image and then call their partial counterparts, which can
// also repaint part of an existing image. Colours go through PaletteRgb and pixels through
// SetPixel, which relies on image.width and a buffer already sized to match. Text cells are drawn
// before the cursor, which lies on top of them.
constexpr std::array<uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

void SetPixel(RgbImage& image, int x, int y, uint32_t rgb) {
  // Rows follow each other without padding, 3 bytes a pixel: in an image 720 wide, x 1 and y 2
  // start at (2 * 720 + 1) * 3 = 4323. The caller keeps x and y inside the image.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                          static_cast<std::size_t>(x)) *
                         3;
  image.rgb[at] = static_cast<uint8_t>(rgb >> 16);
  image.rgb[at + 1] = static_cast<uint8_t>(rgb >> 8);
  image.rgb[at + 2] = static_cast<uint8_t>(rgb);
}

// Line-drawing characters continue into the ninth column, as on a VGA text screen.
bool ExtendsToNinthColumn(uint8_t code) {
  return code >= 0xC0 && code <= 0xDF;
}

// One character cell of the text screen; blinking text in its hidden phase shows
// the background only.
void DrawCell(RgbImage& image, const ConsoleCell& cell, int column, int row, bool blinkVisible) {
  // Attribute 0x9E splits into background 1, foreground 14 and the blink bit 0x80. The mask 7
  // keeps the blink bit out of the background colour.
  const uint32_t bg = PaletteRgb((cell.attribute >> 4) & 7);
  const bool hidden = (cell.attribute & 0x80) != 0 && !blinkVisible;
  const uint32_t fg = hidden ? bg : PaletteRgb(cell.attribute & 15);
  const uint8_t* glyph = ConsoleGlyph(cell.character);
  // Columns and rows count from 1: column 80 starts at pixel 79 * 9 = 711.
  const int left = (column - 1) * kTextCellWidth;
  const int top = (row - 1) * kTextCellHeight;
  for (int y = 0; y < kTextCellHeight; ++y) {
    const uint8_t bits = glyph[y];
    // The highest bit of a glyph byte is the leftmost pixel.
    for (int x = 0; x < 8; ++x) SetPixel(image, left + x, top + y, (bits & (0x80 >> x)) ? fg : bg);
    // The ninth pixel repeats the eighth, bit 0, so that horizontal lines join up between cells;
    // other characters get background there.
    const bool ninth = ExtendsToNinthColumn(cell.character) && (bits & 1);
    SetPixel(image, left + 8, top + y, ninth ? fg : bg);
  }
}

// The cursor at the console's position, in the colour of the character under it.
void DrawCursor(RgbImage& image, const TextConsole& c, const Machine& m) {
  // Cursor shapes are given in the 8-line cell the BIOS reports; a 16-line cell doubles them.
  int first = m.cursorStart & 0x1F;
  int last = m.cursorEnd & 0x1F;
  if (last <= 7) {
    first *= 2;
    last = last * 2 + 1;
  }
  const ConsoleCell& cell = CellAt(c, c.column, c.row);
  const uint32_t colour = PaletteRgb(cell.attribute & 15);
  // A first line beyond the last draws nothing, and lines past the cell's height are cut off.
  for (int y = first; y <= last && y < kTextCellHeight; ++y) {
    for (int x = 0; x < kTextCellWidth; ++x) {
      SetPixel(image, (c.column - 1) * kTextCellWidth + x, (c.row - 1) * kTextCellHeight + y,
               colour);
    }
  }
}

}  // namespace

uint32_t PaletteRgb(int index) {
  // The mask keeps the lookup within the 16 entries for an index of any size.
  return kPalette[static_cast<std::size_t>(index & 15)];
}

RgbImage RenderGraphics(const GraphicsKernel& g) {
  RgbImage image;
  image.width = g.width;
  image.height = g.height;
  image.rgb.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height) * 3);
  RenderGraphicsRegion(g, 0, 0, g.width, g.height, image);
  return image;
}

// The rectangle is not clipped, so it must lie inside the framebuffer. Pixels keep their
// framebuffer position in the image rather than moving to its corner.
void RenderGraphicsRegion(const GraphicsKernel& g, int left, int top, int width, int height,
                          RgbImage& image) {
  const bool twoColours = g.colours <= 2;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      int index = g.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
                           static_cast<std::size_t>(x)];
      // With two colours, a nonzero pixel is shown as entry 15, white, whatever its value.
      if (twoColours && index != 0) index = 15;
      SetPixel(image, x, y, PaletteRgb(index));
    }
  }
}

RgbImage RenderConsole(const TextConsole& c, const Machine& m, bool blinkVisible) {
  RgbImage image;
  image.width = kConsoleColumns * kTextCellWidth;
  image.height = kConsoleRows * kTextCellHeight;
  image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                   3);
  RenderConsoleCells(c, m, blinkVisible, CellRange{1, 1, kConsoleColumns, kConsoleRows}, image);
  return image;
}

void RenderConsoleCells(const TextConsole& c, const Machine& m, bool blinkVisible,
                        const CellRange& range, RgbImage& image) {
  // Clamped to the console, so a range may reach past its edges. A default CellRange ends at 0,
  // before its start at 1, and draws no cell.
  for (int row = std::max(range.top, 1); row <= std::min(range.bottom, kConsoleRows); ++row) {
    for (int column = std::max(range.left, 1); column <= std::min(range.right, kConsoleColumns);
         ++column) {
      DrawCell(image, CellAt(c, column, row), column, row, blinkVisible);
    }
  }
  const bool cursorInRange = c.column >= range.left && c.column <= range.right &&
                             c.row >= range.top && c.row <= range.bottom;
  // The cursor shares the blink phase of the text. In the hidden phase the cells drawn above have
  // already painted over it.
  if (!CursorHidden(m) && blinkVisible && c.column >= 1 && c.row >= 1 && cursorInRange) {
    DrawCursor(image, c, m);
  }
}

RgbImage RenderPicture(const Platform& p, bool blinkVisible) {
  // An open graphics screen takes precedence over the console and ignores the blink phase.
  if (p.graphics.open) return RenderGraphics(p.graphics);
  return RenderConsole(p.console, p.machine, blinkVisible);
}

bool ConsoleBlinks(const Platform& p) {
  // A visible cursor blinks by itself, so the cells are searched only when it is hidden.
  if (!CursorHidden(p.machine)) return true;
  return std::any_of(p.console.cells.begin(), p.console.cells.end(),
                     [](const ConsoleCell& cell) { return (cell.attribute & 0x80) != 0; });
}

}  // namespace kv
