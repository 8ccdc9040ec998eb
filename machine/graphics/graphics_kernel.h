// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A graphics kernel in the manner of the classic PC graphics libraries: a
// framebuffer of palette indices, a drawing colour, a fill style, a text style
// and a current position. Everything clips to the screen, and to a clip
// rectangle while one is set. Opening graphics and registering the built-in
// images: kernel_modes.cpp; drawing: kernel_raster.cpp; text: kernel_text.cpp;
// the damage, the clip and the watched rectangle: kernel_damage.cpp.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/glyph_pixels.h"
#include "fonts/stroke_font.h"
#include "graphics/adapters.h"
#include "graphics/ellipse_points.h"

namespace kv {

struct Platform;

// Result codes.
enum GraphicsResult : int {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grNoScanMem = -6,
  grNoFloodMem = -7,
  grFontNotFound = -8,
  grNoFontMem = -9,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
  grInvalidVersion = -18,
};

inline constexpr int kDefaultFont = 0;
inline constexpr int kSmallFont = 2;
inline constexpr int kEmptyFill = 0;
inline constexpr int kSolidFill = 1;

// A rectangle of pixels, corners included.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  bool operator==(const PixelRect&) const = default;
};

inline bool Empty(const PixelRect& r) {
  return r.right < r.left || r.bottom < r.top;
}

// The drawing state that drawing procedures leave behind them: colours, fill and
// text style, current position.
struct DrawingState {
  uint8_t colour = 15;
  int fillPattern = 1;
  uint8_t fillColour = 15;
  int font = 0;
  int direction = 0;
  int charSize = 1;
  int currentX = 0;
  int currentY = 0;
  bool operator==(const DrawingState&) const = default;
};

struct GraphicsKernel {
  Adapter adapter = Adapter::Vga;  // what detection finds on this machine
  bool open = false;
  int width = 0;
  int height = 0;
  int colours = 0;
  std::vector<uint8_t> pixels;  // width * height palette indices

  int result = grOk;
  uint8_t colour = 15;
  uint8_t backgroundColour = 0;
  int fillPattern = kSolidFill;
  uint8_t fillColour = 15;
  int font = kDefaultFont;
  int direction = 0;
  int charSize = 1;
  int currentX = 0;
  int currentY = 0;
  PixelRect clip;  // where drawing may change pixels: the screen, or less

  std::array<bool, kDriverCount> driverRegistered{};
  bool smallFontRegistered = false;
  StrokeFont smallFont;
  GlyphPixelCache glyphPixels;      // the small font's glyphs as drawn
  EllipsePointCache ellipsePoints;  // the arcs drawn
  std::string lastDriverFile;       // names the file in the "not found" messages
  std::string lastFontFile;

  // Corrupts the image before it is checked, so a test can see registration fail.
  bool corruptNextDriverImage = false;
  bool corruptNextFontImage = false;

  uint64_t generation = 0;  // changes whenever the picture changes
  // Every pixel that drawing may have changed since the display last took the
  // damage lies inside it (empty: none).
  PixelRect damage;
  // A rectangle the program watches, and whether drawing reached into it since.
  PixelRect watched;
  bool watchedDrawnOn = true;
};

// Registration of the built-in images: the driver or font number, or a negative result.
int RegisterDriverImage(Platform& p, std::span<const uint8_t> image);
int RegisterFontImage(Platform& p, std::span<const uint8_t> image);

// driver 0 detects the adapter; mode receives the mode opened.
void InitGraph(Platform& p, int& driver, int& mode, std::string_view path);
void CloseGraph(Platform& p);
// The last result code; reading it resets it to grOk.
int GraphResult(Platform& p);
// The message of a result code; the platform form names the file the code is about.
std::string GraphErrorMsg(int code);
std::string GraphErrorMsg(const Platform& p, int code);

int GetMaxX(const Platform& p);
int GetMaxY(const Platform& p);
void SetBkColor(Platform& p, uint8_t colour);
void ClearDevice(Platform& p);
void SetColor(Platform& p, uint8_t colour);
uint8_t GetColor(const Platform& p);
void SetFillStyle(Platform& p, int pattern, uint8_t colour);

void PutPixel(Platform& p, int x, int y, uint8_t colour);
uint8_t GetPixel(const Platform& p, int x, int y);  // 0 off screen
void Bar(Platform& p, int x1, int y1, int x2, int y2);
void Line(Platform& p, int x1, int y1, int x2, int y2);
void Rectangle(Platform& p, int x1, int y1, int x2, int y2);
// Angles in degrees counter-clockwise from the positive x axis.
void Ellipse(Platform& p, int x, int y, int startAngle, int endAngle, int radiusX, int radiusY);
void FillEllipse(Platform& p, int x, int y, int radiusX, int radiusY);

// Drawing changes no pixel outside the rectangle (within the screen) until the
// clip is reset to the whole screen; opening and closing graphics reset it too.
// Clearing the screen clears all of it.
void SetClipRect(Platform& p, const PixelRect& rect);
void ResetClipRect(Platform& p);

// The rectangle that holds every pixel drawn since the last call (or since
// graphics opened or closed: then the whole screen), and an empty damage after it.
PixelRect TakeDamage(Platform& p);

// Starts watching rect: WatchedDrawnOn tells whether any drawing, clearing, opening
// or closing reached into it since. Watching lasts until the next call.
void WatchRect(Platform& p, const PixelRect& rect);
bool WatchedDrawnOn(const Platform& p);

DrawingState GetDrawingState(const Platform& p);
void SetDrawingState(Platform& p, const DrawingState& state);

void SetTextStyle(Platform& p, int font, int direction, int charSize);
int TextWidth(const Platform& p, std::string_view text);
int TextHeight(const Platform& p, std::string_view text);
void OutTextXY(Platform& p, int x, int y, std::string_view text);
void MoveTo(Platform& p, int x, int y);
// Draws at the current position and moves it to the end of the text.
void OutText(Platform& p, std::string_view text);

}  // namespace kv
