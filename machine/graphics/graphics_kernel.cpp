// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "graphics/graphics_kernel.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/console_font.h"
#include "graphics/line_walk.h"
#include "run/platform.h"

namespace kv {
namespace {

// Draws text, lines, bars and ellipses into a framebuffer of one colour byte per pixel, with its
// state held in the platform's graphics member. A driver image has to be registered before
// InitGraph can open the screen, and shape calls on a closed screen record grNoInitGraph and draw
// nothing. Drawing is clipped to g.clip, its area is reported to Touch, and g.generation rises to
// mark the change. TakeDamage and WatchedDrawnOn tell a caller what Touch gathered, and
// GraphResult hands out the last recorded error once.
constexpr int kMinCoordinate = -32768;
constexpr int kMaxCoordinate = 32767;

// Coordinates are 16-bit; anything beyond is taken to the nearest 16-bit value,
// which keeps every loop below bounded.
int Clamp16(int v) {
  return std::clamp(v, kMinCoordinate, kMaxCoordinate);
}

struct DriverNumbers {
  int driver;
  int mode;
};

// InitGraph takes its numbers from here and the screen size from ModeOf. The same pairs stand in
// kModes in adapters.cpp, so a change to one table has to be repeated in the other for them to
// agree.
DriverNumbers NumbersOf(Adapter adapter) {
  switch (adapter) {
    case Adapter::Vga:
      return {9, 2};
    case Adapter::Ega:
      return {3, 1};
    case Adapter::Cga:
      return {1, 4};
    case Adapter::Herc:
      return {7, 0};
    case Adapter::Att:
      return {8, 5};
    case Adapter::Pc3270:
      return {10, 0};
    case Adapter::Ibm8514:
      return {6, 1};
    case Adapter::None:
      break;
  }
  return {grNotDetected, 0};
}

// What RegisterDriverImage returns on success. It belongs to the driver, not to the adapter:
// EgaVga gives 9 even when the adapter is Ega, which InitGraph knows as driver 3.
int RegisteredNumberOf(DriverId id) {
  switch (id) {
    case DriverId::Herc:
      return 7;
    case DriverId::Att:
      return 8;
    case DriverId::Cga:
      return 1;
    case DriverId::EgaVga:
      return 9;
    case DriverId::Ibm8514:
      return 6;
    case DriverId::Pc3270:
      return 10;
  }
  return grInvalidDriver;
}

PixelRect WholeScreen(const GraphicsKernel& g) {
  return {0, 0, g.width - 1, g.height - 1};
}

// Edges are inclusive. Rectangles that do not meet give one with crossed edges, for example
// columns 0..9 and 20..29 give left 20 and right 9, so callers test the result with Empty.
PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// The smallest rectangle around both. An empty operand is skipped, since its edges would otherwise
// be taken for real pixels and stretch the result.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Drawing may change pixels of rect (as far as the clip lets it): the damage
// grows to hold them, and a watched rectangle they reach counts as drawn on.
void Touch(GraphicsKernel& g, const PixelRect& rect) {
  // Uses the clip as it is now, so Touch has to run under the same clip as the drawing it reports.
  const PixelRect drawn = Intersection(rect, g.clip);
  if (Empty(drawn)) return;
  g.damage = Union(g.damage, drawn);
  if (!Empty(Intersection(drawn, g.watched))) g.watchedDrawnOn = true;
}

// Opening, clearing or closing the screen: all of it changes.
void TouchWholeScreen(GraphicsKernel& g) {
  // Reads g.open, g.width and g.height, so callers set these first; once the screen is closed the
  // damage is reset instead. The clip is ignored because these operations reach past it.
  g.damage = g.open ? PixelRect{0, 0, g.width - 1, g.height - 1} : PixelRect{};
  g.watchedDrawnOn = true;
}

// SetClipRect keeps the clip within the screen, so a point that passes is also a valid index into
// g.pixels. With a crossed clip no point passes.
bool Inside(const GraphicsKernel& g, int x, int y) {
  return x >= g.clip.left && y >= g.clip.top && x <= g.clip.right && y <= g.clip.bottom;
}

// Does not call Touch; the caller reports the area, once for a whole shape rather than pixel by
// pixel.
void Plot(GraphicsKernel& g, int x, int y, uint8_t colour) {
  if (!Inside(g, x, y)) return;
  g.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
           static_cast<std::size_t>(x)] = colour;
}

void HorizontalSpan(GraphicsKernel& g, int x1, int x2, int y, uint8_t colour) {
  if (y < g.clip.top || y > g.clip.bottom) return;
  x1 = std::max(x1, g.clip.left);
  x2 = std::min(x2, g.clip.right);
  // A span left of, right of or outside a crossed clip ends up reversed here, and std::fill must
  // not be given a reversed range.
  if (x1 > x2) return;
  auto row = g.pixels.begin() + static_cast<std::ptrdiff_t>(y) * g.width;
  // Both ends belong to the span, hence the + 1: x1 = 3 and x2 = 5 fill three pixels.
  std::fill(row + x1, row + x2 + 1, colour);
}

void VerticalSpan(GraphicsKernel& g, int x, int y1, int y2, uint8_t colour) {
  if (x < g.clip.left || x > g.clip.right) return;
  y1 = std::max(y1, g.clip.top);
  y2 = std::min(y2, g.clip.bottom);
  for (int y = y1; y <= y2; ++y) {
    g.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
             static_cast<std::size_t>(x)] = colour;
  }
}

// A line whose pixels the caller has already counted into the damage.
void RasterLineUncounted(GraphicsKernel& g, int x1, int y1, int x2, int y2, uint8_t colour) {
  // Pulling in one end changes the slope of a slanted line: from (0, 0) to (65534, 10) becomes
  // from (0, 0) to (32767, 10). Callers that compute the extent clamp the same way, so the damage
  // matches what is drawn.
  x1 = Clamp16(x1);
  y1 = Clamp16(y1);
  x2 = Clamp16(x2);
  y2 = Clamp16(y2);
  // A line wholly on one side of the clip draws nothing; skip its walk.
  const PixelRect& c = g.clip;
  if ((x1 < c.left && x2 < c.left) || (y1 < c.top && y2 < c.top) ||
      (x1 > c.right && x2 > c.right) || (y1 > c.bottom && y2 > c.bottom)) {
    return;
  }
  // A single point also comes through here, with x1 == x2, and becomes a span of one pixel. That
  // is how a stroke of length zero shows as a dot.
  if (y1 == y2) {
    HorizontalSpan(g, std::min(x1, x2), std::max(x1, x2), y1, colour);
    return;
  }
  if (x1 == x2) {
    VerticalSpan(g, x1, std::min(y1, y2), std::max(y1, y2), colour);
    return;
  }
  // Most lines lie inside the clip; they need no test per pixel.
  if (Inside(g, x1, y1) && Inside(g, x2, y2)) {
    // The clip is a rectangle, so with both ends inside it the pixels between them are inside as
    // well, as long as WalkLine stays within the box of its ends. The writes below rely on that,
    // having no test of their own.
    uint8_t* pixels = g.pixels.data();
    const auto width = static_cast<std::size_t>(g.width);
    WalkLine(x1, y1, x2, y2, [pixels, width, colour](int x, int y) {
      pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] = colour;
    });
  } else {
    // At least one end is outside the clip. The line may still cross it, or pass a corner without
    // touching it, so each pixel is tested by Plot.
    WalkLine(x1, y1, x2, y2, [&g, colour](int x, int y) { Plot(g, x, y, colour); });
  }
}

PixelRect Extent(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void RasterLine(GraphicsKernel& g, int x1, int y1, int x2, int y2, uint8_t colour) {
  // The damage is the box around the line, so a long diagonal reports far more pixels than it
  // sets.
  Touch(g, Extent(Clamp16(x1), Clamp16(y1), Clamp16(x2), Clamp16(y2)));
  RasterLineUncounted(g, x1, y1, x2, y2, colour);
}

// An empty fill still paints, using the background colour. It is looked up when the shape is
// drawn, so a SetBkColor after SetFillStyle takes effect.
uint8_t FillPaint(const GraphicsKernel& g) {
  return g.fillPattern == kEmptyFill ? g.backgroundColour : g.fillColour;
}

// Tests the box of the ellipse against the screen, not the clip. With x = -50 a radius of 49 ends
// at -1 and is off, while 50 reaches column 0. Callers clamp centre and radii to 16 bits first, so
// the sums cannot overflow.
bool FarOff(const GraphicsKernel& g, int x, int y, int rx, int ry) {
  return x + rx < 0 || x - rx >= g.width || y + ry < 0 || y - ry >= g.height;
}

PixelRect DrawBitmapText(Platform& p, int x, int y, std::string_view text) {
  auto& g = p.graphics;
  // SetTextStyle keeps the size at 1 or more, but SetDrawingState stores what it is given, so a
  // smaller size is raised here.
  const int size = std::max(1, g.charSize);
  // Worked out in 64 bits because a long text at a large size could overflow an int. Three
  // characters of size 2 at x = 10 end at 10 + 3 * 8 * 2 - 1 = 57.
  const int64_t right = x + static_cast<int64_t>(text.size()) * 8 * size - 1;
  const PixelRect extent{x, y, static_cast<int>(std::min<int64_t>(right, kMaxCoordinate)),
                         y + 8 * size - 1};
  Touch(g, extent);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = ConsoleGlyph(static_cast<uint8_t>(text[i]));
    const int cellX = x + static_cast<int>(i) * 8 * size;
    // The 8 x 16 console glyphs, every second row, give the 8 x 8 cell of the default font.
    for (int row = 0; row < 8; ++row) {
      // Takes rows 1, 3, 5 up to 15 of the glyph. The highest bit is the leftmost column.
      const uint8_t bits = glyph[row * 2 + 1];
      for (int column = 0; column < 8; ++column) {
        if ((bits & (0x80 >> column)) == 0) continue;
        // Each set bit becomes a block of size by size pixels; Plot drops those outside the clip.
        for (int sy = 0; sy < size; ++sy) {
          for (int sx = 0; sx < size; ++sx) {
            Plot(g, cellX + column * size + sx, y + row * size + sy, g.colour);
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
  // The sums are widened to 64 bits before the comparison. A glyph reaching 10 pixels right of x =
  // 32760 would end at 32770, past 32767, and is refused.
  return static_cast<int64_t>(x) + glyph.left >= kMinCoordinate &&
         static_cast<int64_t>(x) + glyph.right <= kMaxCoordinate &&
         static_cast<int64_t>(y) + glyph.top >= kMinCoordinate &&
         static_cast<int64_t>(y) + glyph.bottom <= kMaxCoordinate;
}

// Adds the strokes to the caller's extent and leaves the Touch to the caller. The ends are clamped
// for the extent exactly as RasterLineUncounted clamps them for drawing.
void DrawGlyphStrokes(GraphicsKernel& g, uint8_t code, int x, int y, PixelRect& extent) {
  const char text = static_cast<char>(code);
  ForEachStrokeSegment(g.smallFont, std::string_view(&text, 1), x, y, g.charSize, g.direction,
                       [&g, &extent](int x1, int y1, int x2, int y2) {
                         extent = Union(extent,
                                        Extent(Clamp16(x1), Clamp16(y1), Clamp16(x2), Clamp16(y2)));
                         RasterLineUncounted(g, x1, y1, x2, y2, g.colour);
                       });
}

// The text's glyphs one after the other, as ForEachStrokeSegment lays them out;
// the damage is the extent of all their strokes at once, which it returns.
PixelRect DrawStrokeText(GraphicsKernel& g, int x, int y, std::string_view text) {
  PixelRect extent;
  int pen = 0;
  for (const char ch : text) {
    const auto code = static_cast<uint8_t>(ch);
    // pen is the sum of the advances so far. After glyphs 5 and 7 pixels wide the third starts at
    // x + 12, or in direction 1 at y - 12, since that text runs upwards.
    const int originX = g.direction == 1 ? x : x + pen;
    const int originY = g.direction == 1 ? y - pen : y;
    // Advanced before the checks below, so a character without a glyph or without pixels still
    // takes its room and the text stays as wide as StrokeTextWidth says.
    pen += StrokeCharWidth(g.smallFont, code, g.charSize);
    if (!g.smallFont.glyphs[code].defined) continue;
    const GlyphPixels& glyph = g.glyphPixels.Of(g.smallFont, code, g.charSize, g.direction);
    // Crossed edges mean that the glyph sets no pixels, as a blank does; there is nothing to add
    // to the extent.
    if (glyph.right < glyph.left) continue;
    if (!WithinCoordinates(glyph, originX, originY)) {
      DrawGlyphStrokes(g, code, originX, originY, extent);
      continue;
    }
    extent = Union(extent, {originX + glyph.left, originY + glyph.top, originX + glyph.right,
                            originY + glyph.bottom});
    // The kept glyph is a list of horizontal runs relative to its origin. HorizontalSpan clips
    // each one, so a glyph partly outside the clip needs no special case.
    for (const GlyphRun& run : glyph.runs)
      HorizontalSpan(g, originX + run.dx1, originX + run.dx2, originY + run.dy, g.colour);
  }
  Touch(g, extent);
  return extent;
}

void DrawText(Platform& p, int x, int y, std::string_view text) {
  auto& g = p.graphics;
  // The trace is written before the open test and before clamping, so it shows the call as it was
  // made, even on a closed screen.
  if (TraceEnabled(p)) {
    TraceEvent(p, "text",
               std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(g.charSize) +
                   " " + std::to_string(g.colour) + " " + QuoteTraceText(text));
  }
  if (!g.open) return;
  x = Clamp16(x);
  y = Clamp16(y);
  if (g.font == kSmallFont) {
    // The drawing is an argument and so is finished before NoteDrawnText starts. That order
    // matters: the log collects the pixels of the text from the framebuffer, and they have to be
    // there already.
    NoteDrawnText(p, x, y, text, DrawStrokeText(g, x, y, text));
  } else {
    NoteDrawnText(p, x, y, text, DrawBitmapText(p, x, y, text));
  }
  ++g.generation;
}

// Guards the calls that draw shapes or clear the screen. The setters for colour, fill and position
// skip it and work on a closed screen too.
bool Drawable(Platform& p) {
  if (p.graphics.open) return true;
  p.graphics.result = grNoInitGraph;
  return false;
}

}  // namespace

int RegisterDriverImage(Platform& p, std::span<const uint8_t> image) {
  auto& g = p.graphics;
  // Works on a copy so that the deliberate damage below never reaches the caller's bytes.
  std::vector<uint8_t> copy(image.begin(), image.end());
  // The flag serves one registration and is then dropped; an empty image leaves it set. Changing
  // one byte changes the byte sum, so ParseDriverImage refuses the driver image.
  if (g.corruptNextDriverImage && !copy.empty()) {
    g.corruptNextDriverImage = false;
    copy[copy.size() / 2] ^= 0x5A;
  }
  const auto id = ParseDriverImage(copy);
  if (!id) {
    g.result = grInvalidDriver;
    return grInvalidDriver;
  }
  // Stays set when the screen is closed, so InitGraph can open it again without a new
  // registration. g.result is left alone on success.
  g.driverRegistered[static_cast<std::size_t>(*id)] = true;
  return RegisteredNumberOf(*id);
}

int RegisterFontImage(Platform& p, std::span<const uint8_t> image) {
  auto& g = p.graphics;
  std::vector<uint8_t> copy(image.begin(), image.end());
  if (g.corruptNextFontImage && !copy.empty()) {
    g.corruptNextFontImage = false;
    copy[copy.size() / 2] ^= 0x5A;
  }
  // A refused image leaves g.smallFont as it was, so a font registered earlier stays usable.
  if (!ParseStrokeFontImage(copy, g.smallFont)) {
    g.result = grInvalidFont;
    return grInvalidFont;
  }
  g.smallFontRegistered = true;
  // The kept pixels were made from the previous font and would otherwise be drawn in place of the
  // new glyphs.
  g.glyphPixels.Clear();
  return kSmallFont;
}

// driver is both request and answer. A value of 0 accepts whatever adapter is set, any other has
// to equal that adapter's number: with Ega, 3 opens and 9 does not. On failure driver holds the
// error code, while mode and the current screen stay as they were.
void InitGraph(Platform& p, int& driver, int& mode, std::string_view path) {
  (void)path;  // drivers are built in; no file is ever read
  auto& g = p.graphics;
  const auto adapterMode = ModeOf(g.adapter);
  const DriverNumbers numbers = NumbersOf(g.adapter);
  // Adapter::None has no mode and is refused here, before the placeholder pair from NumbersOf
  // could be used.
  if (!adapterMode || (driver != 0 && driver != numbers.driver)) {
    g.result = grNotDetected;
    driver = grNotDetected;
    return;
  }
  if (!g.driverRegistered[static_cast<std::size_t>(adapterMode->driver)]) {
    // Kept for GraphErrorMsg, which names the file in its message.
    g.lastDriverFile = std::string(DriverFileName(adapterMode->driver));
    g.result = grFileNotFound;
    driver = grFileNotFound;
    return;
  }
  driver = numbers.driver;
  mode = numbers.mode;
  g.open = true;
  g.width = adapterMode->width;
  g.height = adapterMode->height;
  g.colours = adapterMode->colours;
  // Sized from the new width and height and filled with colour 0, which matches the background
  // colour set below: 640 x 480 gives 307200 bytes.
  g.pixels.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
  // Drawing starts in the highest colour, 15 of 16 or 1 of 2.
  g.colour = static_cast<uint8_t>(g.colours - 1);
  g.backgroundColour = 0;
  g.fillPattern = kSolidFill;
  g.fillColour = g.colour;
  g.font = kDefaultFont;
  g.direction = 0;
  g.charSize = 1;
  g.currentX = 0;
  g.currentY = 0;
  // Needs the new width and height. A clip left from an earlier, larger mode would let writes run
  // past the framebuffer.
  g.clip = WholeScreen(g);
  g.result = grOk;
  TouchWholeScreen(g);
  ForgetDrawnTexts(p);
  ++g.generation;
  TraceEvent(p, "graphics", std::to_string(g.width) + "x" + std::to_string(g.height));
}

void CloseGraph(Platform& p) {
  auto& g = p.graphics;
  if (!g.open) return;
  // Cleared before TouchWholeScreen, which then drops the pending damage instead of reporting
  // pixels that no longer exist.
  g.open = false;
  g.pixels.clear();
  g.width = 0;
  g.height = 0;
  g.clip = PixelRect{};
  TouchWholeScreen(g);
  ForgetDrawnTexts(p);
  ++g.generation;
  TraceEvent(p, "graphics", "text");
  // Setting the text mode again clears the screen, homes the cursor and gives it
  // the mode's own shape.
  for (auto& cell : p.console.cells) cell = ConsoleCell{' ', 0x07};
  p.console.column = 1;
  p.console.row = 1;
  p.machine.cursorStart = 6;
  p.machine.cursorEnd = 7;
  ++p.console.generation;
  TraceEvent(p, "clear");
}

// Reading the code also clears it, so a second call gives grOk unless something failed in between.
// Callers that need it twice have to keep it.
int GraphResult(Platform& p) {
  const int code = p.graphics.result;
  p.graphics.result = grOk;
  return code;
}

// Knows the codes whose text depends on the code alone. Those that name a file reach the default
// here and are worded by the overload that takes the Platform.
std::string GraphErrorMsg(int code) {
  switch (code) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "(BGI) graphics not installed";
    case grNotDetected:
      return "Graphics hardware not detected";
    case grNoLoadMem:
      return "Not enough memory to load driver";
    case grNoScanMem:
      return "Out of memory in scan fill";
    case grNoFloodMem:
      return "Out of memory in flood fill";
    case grNoFontMem:
      return "Not enough memory to load font";
    case grInvalidMode:
      return "Invalid graphics mode for selected driver";
    case grError:
      return "Graphics error";
    case grIOerror:
      return "Graphics I/O error";
    case grInvalidFontNum:
      return "Invalid font number";
    case grInvalidVersion:
      return "Invalid version";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

// The names are the ones most recently stored by InitGraph and SetTextStyle, so the message has to
// be asked for before another failure replaces them.
std::string GraphErrorMsg(const Platform& p, int code) {
  switch (code) {
    case grFileNotFound:
      return "Device driver file not found (" + p.graphics.lastDriverFile + ")";
    case grInvalidDriver:
      return "Invalid device driver file (" + p.graphics.lastDriverFile + ")";
    case grFontNotFound:
      return "Font file not found (" + p.graphics.lastFontFile + ")";
    case grInvalidFont:
      return "Invalid font file (" + p.graphics.lastFontFile + ")";
    default:
      return GraphErrorMsg(code);
  }
}

// The last column, not the width: 639 on a screen 640 wide, and -1 once CloseGraph has set the
// width to 0.
int GetMaxX(const Platform& p) {
  return p.graphics.width - 1;
}
int GetMaxY(const Platform& p) {
  return p.graphics.height - 1;
}

void SetBkColor(Platform& p, uint8_t colour) {
  // Keeps the low four bits, so 17 becomes 1. Pixels already drawn do not change; the new colour
  // shows at the next ClearDevice or empty fill.
  p.graphics.backgroundColour = colour & 15;
}

void ClearDevice(Platform& p) {
  if (!Drawable(p)) return;
  auto& g = p.graphics;
  // Fills the whole framebuffer whatever the clip is, which is why the whole screen is reported as
  // touched.
  std::fill(g.pixels.begin(), g.pixels.end(), g.backgroundColour);
  g.currentX = 0;
  g.currentY = 0;
  TouchWholeScreen(g);
  ForgetDrawnTexts(p);
  ++g.generation;
}

void SetColor(Platform& p, uint8_t colour) {
  p.graphics.colour = colour & 15;
}
uint8_t GetColor(const Platform& p) {
  return p.graphics.colour;
}

void SetFillStyle(Platform& p, int pattern, uint8_t colour) {
  // Patterns other than kEmptyFill are stored as solid, so FillPaint has two cases to tell apart.
  p.graphics.fillPattern = pattern == kEmptyFill ? kEmptyFill : kSolidFill;
  p.graphics.fillColour = colour & 15;
}

void PutPixel(Platform& p, int x, int y, uint8_t colour) {
  if (!Drawable(p)) return;
  if (Inside(p.graphics, x, y)) Touch(p.graphics, {x, y, x, y});
  Plot(p.graphics, x, y, colour & 15);
  ++p.graphics.generation;
}

uint8_t GetPixel(const Platform& p, int x, int y) {
  const auto& g = p.graphics;
  // Tested against the screen, not the clip, so pixels outside the clip can be read. A result of 0
  // may mean colour 0, a point off the screen or a closed screen.
  if (!g.open || x < 0 || y < 0 || x >= g.width || y >= g.height) return 0;
  return g.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
                  static_cast<std::size_t>(x)];
}

void Bar(Platform& p, int x1, int y1, int x2, int y2) {
  if (!Drawable(p)) return;
  auto& g = p.graphics;
  // The corners may come in any order; sorting them keeps the clipping below simple.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int left = std::max(x1, g.clip.left);
  const int right = std::min(x2, g.clip.right);
  const int top = std::max(y1, g.clip.top);
  const int bottom = std::min(y2, g.clip.bottom);
  // Without this test a bar outside the clip would give a negative width, which turns into a huge
  // count when cast for memset.
  if (left <= right && top <= bottom) {
    Touch(g, {left, top, right, bottom});
    const uint8_t paint = FillPaint(g);
    const auto width = static_cast<std::size_t>(right - left + 1);
    uint8_t* row = g.pixels.data() +
                   static_cast<std::size_t>(top) * static_cast<std::size_t>(g.width) +
                   static_cast<std::size_t>(left);
    for (int y = top; y <= bottom; ++y, row += g.width) std::memset(row, paint, width);
  }
  ++g.generation;
}

void Line(Platform& p, int x1, int y1, int x2, int y2) {
  if (!Drawable(p)) return;
  RasterLine(p.graphics, x1, y1, x2, y2, p.graphics.colour);
  ++p.graphics.generation;
}

// Each side is reported on its own. The damage still grows to the full rectangle, but a watched
// rectangle lying wholly inside the frame does not count as drawn on.
void Rectangle(Platform& p, int x1, int y1, int x2, int y2) {
  if (!Drawable(p)) return;
  auto& g = p.graphics;
  RasterLine(g, x1, y1, x2, y1, g.colour);
  RasterLine(g, x2, y1, x2, y2, g.colour);
  RasterLine(g, x2, y2, x1, y2, g.colour);
  RasterLine(g, x1, y2, x1, y1, g.colour);
  ++g.generation;
}

void Ellipse(Platform& p, int x, int y, int startAngle, int endAngle, int radiusX, int radiusY) {
  if (!Drawable(p)) return;
  auto& g = p.graphics;
  const int rx = std::clamp(radiusX, 0, kMaxCoordinate);
  const int ry = std::clamp(radiusY, 0, kMaxCoordinate);
  x = Clamp16(x);
  y = Clamp16(y);
  // Leaves before the outline is worked out, and without raising the generation, since no pixel
  // can change.
  if (FarOff(g, x, y, rx, ry)) return;
  // Reports the box of the full ellipse even for a short arc, so damage and watching may count
  // pixels the arc does not reach.
  Touch(g, {x - rx, y - ry, x + rx, y + ry});
  for (const PointOffset& o : g.ellipsePoints.Arc(rx, ry, startAngle, endAngle))
    Plot(g, x + o.dx, y + o.dy, g.colour);
  ++g.generation;
}

void FillEllipse(Platform& p, int x, int y, int radiusX, int radiusY) {
  if (!Drawable(p)) return;
  auto& g = p.graphics;
  const int rx = std::clamp(radiusX, 0, kMaxCoordinate);
  const int ry = std::clamp(radiusY, 0, kMaxCoordinate);
  x = Clamp16(x);
  y = Clamp16(y);
  if (FarOff(g, x, y, rx, ry)) return;
  Touch(g, {x - rx, y - ry, x + rx, y + ry});
  // The reference is valid until the next call of Arc. It is used twice below, with no such call
  // in between.
  const std::vector<PointOffset>& outline = g.ellipsePoints.Arc(rx, ry, 0, 360);
  // Fill each row between the outline's extremes on that row, then outline.
  std::vector<int> halfWidth(static_cast<std::size_t>(ry) + 1, -1);
  // The outline is mirrored in both axes, so one half width serves the rows dy and -dy. Where a
  // row has several outline points the widest counts: dx of 2 and 3 give 3, a span from x - 3 to x
  // + 3. A row without a point keeps -1 and is skipped.
  for (const PointOffset& o : outline) {
    auto& w = halfWidth[static_cast<std::size_t>(std::abs(o.dy))];
    w = std::max(w, std::abs(o.dx));
  }
  const uint8_t paint = FillPaint(g);
  for (int dy = -ry; dy <= ry; ++dy) {
    const int w = halfWidth[static_cast<std::size_t>(std::abs(dy))];
    if (w >= 0) HorizontalSpan(g, x - w, x + w, y + dy, paint);
  }
  // Drawn after the fill, whose spans cover the outline's pixels as well and would hide it in the
  // other order.
  for (const PointOffset& o : outline) Plot(g, x + o.dx, y + o.dy, g.colour);
  ++g.generation;
}

// Cut to the screen, so {-10, -10, 99, 49} becomes {0, 0, 99, 49}. A rectangle wholly outside
// leaves crossed edges, and then nothing is drawn until the clip is set again.
void SetClipRect(Platform& p, const PixelRect& rect) {
  auto& g = p.graphics;
  if (!g.open) return;
  const PixelRect screen = WholeScreen(g);
  g.clip = {std::max(rect.left, screen.left), std::max(rect.top, screen.top),
            std::min(rect.right, screen.right), std::min(rect.bottom, screen.bottom)};
}

void ResetClipRect(Platform& p) {
  if (p.graphics.open) p.graphics.clip = WholeScreen(p.graphics);
}

// Returns one rectangle around everything touched since the last call and starts afresh, so a
// single consumer has to take it.
PixelRect TakeDamage(Platform& p) {
  const PixelRect damage = p.graphics.damage;
  p.graphics.damage = PixelRect{};
  return damage;
}

void WatchRect(Platform& p, const PixelRect& rect) {
  p.graphics.watched = rect;
  // Only drawing after this call counts. Opening, clearing or closing the screen sets the flag
  // again wherever the rectangle lies.
  p.graphics.watchedDrawnOn = false;
}

bool WatchedDrawnOn(const Platform& p) {
  return p.graphics.watchedDrawnOn;
}

DrawingState GetDrawingState(const Platform& p) {
  const GraphicsKernel& g = p.graphics;
  // Filled by position, so the order has to follow the members of DrawingState. The clip and the
  // background colour are not part of the state.
  return {g.colour,    g.fillPattern, g.fillColour, g.font,
          g.direction, g.charSize,    g.currentX,   g.currentY};
}

// Stores the values as they come, without the limits of the single setters; it is meant for a
// state taken by GetDrawingState.
void SetDrawingState(Platform& p, const DrawingState& state) {
  GraphicsKernel& g = p.graphics;
  g.colour = state.colour;
  g.fillPattern = state.fillPattern;
  g.fillColour = state.fillColour;
  g.font = state.font;
  g.direction = state.direction;
  g.charSize = state.charSize;
  g.currentX = state.currentX;
  g.currentY = state.currentY;
}

void SetTextStyle(Platform& p, int font, int direction, int charSize) {
  auto& g = p.graphics;
  // Direction and size are taken over even when the font is refused below.
  g.direction = direction == 1 ? 1 : 0;
  g.charSize = std::clamp(charSize, 1, 32);
  if (font == kDefaultFont) {
    g.font = kDefaultFont;
    return;
  }
  // A small font that has not been registered goes on to the table below and is reported like a
  // missing font file.
  if (font == kSmallFont && g.smallFontRegistered) {
    g.font = kSmallFont;
    return;
  }
  static const char* const kFontFiles[] = {"",         "TRIP.CHR", "LITT.CHR", "SANS.CHR",
                                           "GOTH.CHR", "SCRI.CHR", "SIMP.CHR", "TSCR.CHR",
                                           "LCOM.CHR", "EURO.CHR", "BOLD.CHR"};
  // A refused font leaves the default font selected, so text can still be drawn after the error.
  // The test that follows keeps the index within the table's 11 names.
  g.font = kDefaultFont;
  if (font < 0 || font > 10) {
    g.result = grInvalidFontNum;
    return;
  }
  g.lastFontFile = kFontFiles[font];
  g.result = grFontNotFound;
}

// The length along the direction of the text, so for upward text it is the height taken up on the
// screen. In the default font five characters of size 2 give 5 * 8 * 2 = 80.
int TextWidth(const Platform& p, std::string_view text) {
  const auto& g = p.graphics;
  if (g.font == kSmallFont) return StrokeTextWidth(g.smallFont, text, g.charSize);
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
  // Measured with the font and size just used for drawing, so the next OutText continues where
  // this one ended. Upward text leaves the position where it was.
  if (g.direction == 0) g.currentX = Clamp16(g.currentX + TextWidth(p, text));
}

}  // namespace kv
