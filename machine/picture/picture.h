// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Turns what the display shows into RGB pixels. Both backends use it, so a
// headless screenshot shows exactly what the window shows.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kv {

struct Platform;
struct GraphicsKernel;
struct TextConsole;
struct Machine;

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
};

inline constexpr int kTextCellWidth = 9;
inline constexpr int kTextCellHeight = 16;

// The standard 16-colour palette as 0xRRGGBB.
uint32_t PaletteRgb(int index);

RgbImage RenderGraphics(const GraphicsKernel& g);
// Renders only the pixels of a rectangle into an image of the framebuffer's size.
void RenderGraphicsRegion(const GraphicsKernel& g, int left, int top, int width, int height,
                          RgbImage& image);
// blinkVisible: the phase of the blink (blinking text and the cursor shown).
RgbImage RenderConsole(const TextConsole& c, const Machine& m, bool blinkVisible);

// A block of cells of the text screen, columns and rows 1-based, corners included.
struct CellRange {
  int left = 1;
  int top = 1;
  int right = 0;
  int bottom = 0;
  bool operator==(const CellRange&) const = default;
};
// Renders only the cells of range (and the cursor where it stands among them) into
// an image of the console's size.
void RenderConsoleCells(const TextConsole& c, const Machine& m, bool blinkVisible,
                        const CellRange& range, RgbImage& image);
RgbImage RenderPicture(const Platform& p, bool blinkVisible);
// Text on screen that blinks: a blinking cell or the visible cursor.
bool ConsoleBlinks(const Platform& p);

// In the kvadrum_png library (png_file.cpp), which links libpng; the browser
// build has none.
// False when the picture did not reach the file in full.
bool WritePng(std::FILE* file, const RgbImage& image);
bool WritePng(const std::string& path, const RgbImage& image);

}  // namespace kv
