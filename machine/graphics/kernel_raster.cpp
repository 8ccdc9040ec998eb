// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The kernel's drawing: colours and fill, pixels, bars, lines, rectangles and
// ellipses, each within the clip and counted into the damage.
#include "graphics/kernel_raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "graphics/kernel_damage.h"
#include "graphics/line_walk.h"
#include "run/platform.h"

namespace kv {
namespace kernel {

// Writes colour bytes into the framebuffer of a GraphicsKernel, where pixel (x, y) sits at y *
// width + x. Public drawing calls first ask Drawable whether graphics is open, then report the
// touched box through kernel::Touch, write the pixels and raise generation. Lines pass through
// RasterLine, which counts the damage, to RasterLineUncounted, which chooses a span, a direct walk
// or a walk with a clip test per pixel. Ellipses are placed by PlaceEllipse and take their outline
// from g.ellipsePoints. The setters only change state that later calls read.
void HorizontalSpan(GraphicsKernel& g, int x1, int x2, int y, uint8_t colour) {
  if (y < g.clip.top || y > g.clip.bottom) return;
  x1 = std::max(x1, g.clip.left);
  x2 = std::min(x2, g.clip.right);
  // Catches a span wholly left or right of the clip, and also one given in reverse, so callers
  // must pass the smaller x first.
  if (x1 > x2) return;
  auto row = g.pixels.begin() + static_cast<std::ptrdiff_t>(y) * g.width;
  // The end of std::fill is exclusive, so the + 1 includes x2: a span from 3 to 5 writes three
  // pixels.
  std::fill(row + x1, row + x2 + 1, colour);
}

namespace {

// Only the rows are clipped in a range; a column outside the clip is dropped at once. Rows wholly
// outside leave y1 > y2, and the loop does not run.
void VerticalSpan(GraphicsKernel& g, int x, int y1, int y2, uint8_t colour) {
  if (x < g.clip.left || x > g.clip.right) return;
  y1 = std::max(y1, g.clip.top);
  y2 = std::min(y2, g.clip.bottom);
  for (int y = y1; y <= y2; ++y) {
    g.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
             static_cast<std::size_t>(x)] = colour;
  }
}

}  // namespace

void RasterLineUncounted(GraphicsKernel& g, int x1, int y1, int x2, int y2, uint8_t colour) {
  // Each end is clamped by itself, which can change the slope: (0, 0) to (65534, 100) is drawn as
  // (0, 0) to (32767, 100). In return the differences stay within 65535, so WalkLine's doubled
  // error fits an int.
  x1 = Clamp16(x1);
  y1 = Clamp16(y1);
  x2 = Clamp16(x2);
  y2 = Clamp16(y2);
  // A line wholly on one side of the clip draws nothing; skip its walk.
  const PixelRect& c = g.clip;
  // A slanted line that passes a corner of the clip can get through this test and still draw
  // nothing; Plot then drops its pixels one by one.
  if ((x1 < c.left && x2 < c.left) || (y1 < c.top && y2 < c.top) ||
      (x1 > c.right && x2 > c.right) || (y1 > c.bottom && y2 > c.bottom)) {
    return;
  }
  // A single point also ends here, as a span of one pixel.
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
    // The walk never leaves the box between its two ends, and the clip is a rectangle, so both
    // ends inside means each pixel is inside. The raw writes rely on the clip itself lying within
    // the framebuffer.
    uint8_t* pixels = g.pixels.data();
    const auto width = static_cast<std::size_t>(g.width);
    WalkLine(x1, y1, x2, y2, [pixels, width, colour](int x, int y) {
      pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] = colour;
    });
  } else {
    WalkLine(x1, y1, x2, y2, [&g, colour](int x, int y) { Plot(g, x, y, colour); });
  }
}

}  // namespace kernel

namespace {

using kernel::Clamp16;
using kernel::kMaxCoordinate;

void RasterLine(GraphicsKernel& g, int x1, int y1, int x2, int y2, uint8_t colour) {
  // The ends are clamped exactly as RasterLineUncounted clamps them, so that the damage box
  // matches the line really drawn.
  kernel::Touch(g, kernel::Extent(Clamp16(x1), Clamp16(y1), Clamp16(x2), Clamp16(y2)));
  kernel::RasterLineUncounted(g, x1, y1, x2, y2, colour);
}

// An empty fill paints the background colour instead of leaving the pixels alone, so a Bar with it
// erases.
uint8_t FillPaint(const GraphicsKernel& g) {
  return g.fillPattern == kEmptyFill ? g.backgroundColour : g.fillColour;
}

// A closed screen leaves grNoInitGraph in the result for the program to read; an open one leaves
// the earlier result untouched.
bool Drawable(Platform& p) {
  if (p.graphics.open) return true;
  p.graphics.result = grNoInitGraph;
  return false;
}

// Centre and radii after clamping. Centre plus or minus radius stays within -65535 to 65534, so
// the box sums cannot overflow.
struct PlacedEllipse {
  int x;
  int y;
  int rx;
  int ry;
};

// An ellipse on 16-bit coordinates with radii of at most its range; none when it
// lies wholly off the screen. Its box counts as damage.
std::optional<PlacedEllipse> PlaceEllipse(GraphicsKernel& g, int x, int y, int radiusX,
                                          int radiusY) {
  // A negative radius becomes 0, which flattens the ellipse to its centre on that axis.
  const PlacedEllipse e{Clamp16(x), Clamp16(y), std::clamp(radiusX, 0, kMaxCoordinate),
                        std::clamp(radiusY, 0, kMaxCoordinate)};
  // The test is against the screen, not the clip. On a width of 640, centre 700 with radius 50
  // begins at 650 and is dropped; centre -10 with radius 10 still reaches column 0 and is kept.
  if (e.x + e.rx < 0 || e.x - e.rx >= g.width || e.y + e.ry < 0 || e.y - e.ry >= g.height) {
    return std::nullopt;
  }
  kernel::Touch(g, {e.x - e.rx, e.y - e.ry, e.x + e.rx, e.y + e.ry});
  return e;
}

}  // namespace

int GetMaxX(const Platform& p) {
  return p.graphics.width - 1;
}
int GetMaxY(const Platform& p) {
  return p.graphics.height - 1;
}

// Only the low four bits count, so 17 becomes 1. Pixels already drawn are not rewritten;
// ClearDevice and empty fills use the new colour.
void SetBkColor(Platform& p, uint8_t colour) {
  p.graphics.backgroundColour = colour & 15;
}

void ClearDevice(Platform& p) {
  if (!Drawable(p)) return;
  auto& g = p.graphics;
  // The whole framebuffer is filled, whatever the clip. The texts noted by DrawText are forgotten
  // below because their pixels are gone.
  std::fill(g.pixels.begin(), g.pixels.end(), g.backgroundColour);
  g.currentX = 0;
  g.currentY = 0;
  kernel::TouchWholeScreen(g);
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
  // Any pattern but the empty one is kept as solid.
  p.graphics.fillPattern = pattern == kEmptyFill ? kEmptyFill : kSolidFill;
  p.graphics.fillColour = colour & 15;
}

void PutPixel(Platform& p, int x, int y, uint8_t colour) {
  if (!Drawable(p)) return;
  // A pixel outside the clip counts no damage, since Plot will drop it.
  if (kernel::Inside(p.graphics, x, y)) kernel::Touch(p.graphics, {x, y, x, y});
  kernel::Plot(p.graphics, x, y, colour & 15);
  ++p.graphics.generation;
}

uint8_t GetPixel(const Platform& p, int x, int y) {
  const auto& g = p.graphics;
  // The bounds are the screen's, so pixels outside the clip can be read. A result of 0 may mean
  // colour 0, a point off the screen or closed graphics.
  if (!g.open || x < 0 || y < 0 || x >= g.width || y >= g.height) return 0;
  return g.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
                  static_cast<std::size_t>(x)];
}

void Bar(Platform& p, int x1, int y1, int x2, int y2) {
  if (!Drawable(p)) return;
  auto& g = p.graphics;
  // Corners may come in any order and must be sorted before clipping. With a clip of 0 to 639, x
  // from 700 to 600 becomes 600 to 700, then 600 to 639, 40 pixels wide.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int left = std::max(x1, g.clip.left);
  const int right = std::min(x2, g.clip.right);
  const int top = std::max(y1, g.clip.top);
  const int bottom = std::min(y2, g.clip.bottom);
  if (left <= right && top <= bottom) {
    kernel::Touch(g, {left, top, right, bottom});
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

void Rectangle(Platform& p, int x1, int y1, int x2, int y2) {
  if (!Drawable(p)) return;
  auto& g = p.graphics;
  // The ends are clamped one by one, so the sides stay horizontal or vertical and are drawn as
  // spans. Corners are written twice in the same colour.
  RasterLine(g, x1, y1, x2, y1, g.colour);
  RasterLine(g, x2, y1, x2, y2, g.colour);
  RasterLine(g, x2, y2, x1, y2, g.colour);
  RasterLine(g, x1, y2, x1, y1, g.colour);
  ++g.generation;
}

void Ellipse(Platform& p, int x, int y, int startAngle, int endAngle, int radiusX, int radiusY) {
  if (!Drawable(p)) return;
  auto& g = p.graphics;
  const auto e = PlaceEllipse(g, x, y, radiusX, radiusY);
  // An ellipse off the screen changes no pixel, so generation stays as it was.
  if (!e) return;
  for (const PointOffset& o : g.ellipsePoints.Arc(e->rx, e->ry, startAngle, endAngle))
    kernel::Plot(g, e->x + o.dx, e->y + o.dy, g.colour);
  ++g.generation;
}

void FillEllipse(Platform& p, int x, int y, int radiusX, int radiusY) {
  if (!Drawable(p)) return;
  auto& g = p.graphics;
  const auto e = PlaceEllipse(g, x, y, radiusX, radiusY);
  if (!e) return;
  const std::vector<PointOffset>& outline = g.ellipsePoints.Arc(e->rx, e->ry, 0, 360);
  // Fill each row between the outline's extremes on that row, then outline.
  std::vector<int> halfWidth(static_cast<std::size_t>(e->ry) + 1, -1);
  for (const PointOffset& o : outline) {
    // Rows above and below the centre share one entry: offsets (3, 1) and (-4, -1) give
    // halfWidth[1] = 4. The index needs |dy| to be at most ry.
    auto& w = halfWidth[static_cast<std::size_t>(std::abs(o.dy))];
    w = std::max(w, std::abs(o.dx));
  }
  const uint8_t paint = FillPaint(g);
  for (int dy = -e->ry; dy <= e->ry; ++dy) {
    const int w = halfWidth[static_cast<std::size_t>(std::abs(dy))];
    // A row that kept -1 has no outline point and is skipped, while 0 still paints one pixel.
    // Centre 100 with w = 4 paints columns 96 to 104.
    if (w >= 0) kernel::HorizontalSpan(g, e->x - w, e->x + w, e->y + dy, paint);
  }
  // The spans cover the outline's own pixels too, so the outline must come last or the fill would
  // hide it.
  for (const PointOffset& o : outline) kernel::Plot(g, e->x + o.dx, e->y + o.dy, g.colour);
  ++g.generation;
}

DrawingState GetDrawingState(const Platform& p) {
  const GraphicsKernel& g = p.graphics;
  // The values are matched by position, so their order must follow the fields of DrawingState.
  return {g.colour,    g.fillPattern, g.fillColour, g.font,
          g.direction, g.charSize,    g.currentX,   g.currentY};
}

// Values go back as they are, without the masks and clamps of the single setters, so a state from
// GetDrawingState is restored exactly. The background colour and the clip are not part of it.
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

}  // namespace kv
