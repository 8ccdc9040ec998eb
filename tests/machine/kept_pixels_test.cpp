// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Texts of the small font and arcs are drawn from pixels kept between calls: they
// must be the pixels that drawing every stroke and every arc point gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fonts/stroke_font.h"
#include "graphics/graphics_kernel.h"
#include "fonts/stroke_font.h"
#include "support/machine/kernel_fixture.h"

namespace kv {
namespace {

using test::OpenKernel;

struct TextCase {
  int x, y, size, direction;
  PixelRect clip;  // empty: the whole screen
};

// The text drawn stroke by stroke with Line; its damage is the box of all its
// strokes within the clip.
std::vector<uint8_t> StrokeByStroke(const TextCase& c, std::string_view text, PixelRect& damage) {
  OpenKernel k;
  const PixelRect clip = Empty(c.clip) ? PixelRect{0, 0, 639, 479} : c.clip;
  SetClipRect(k.platform, clip);
  SetColor(k.platform, 14);
  PixelRect box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  ForEachStrokeSegment(k.platform.graphics.smallFont, text, c.x, c.y, c.size, c.direction,
                       [&k, &box](int x1, int y1, int x2, int y2) {
                         Line(k.platform, x1, y1, x2, y2);
                         box = {std::min({box.left, x1, x2}), std::min({box.top, y1, y2}),
                                std::max({box.right, x1, x2}), std::max({box.bottom, y1, y2})};
                       });
  damage = {std::max(box.left, clip.left), std::max(box.top, clip.top),
            std::min(box.right, clip.right), std::min(box.bottom, clip.bottom)};
  if (Empty(damage)) damage = PixelRect{};
  return k.platform.graphics.pixels;
}

TEST(KeptPixels, TextIsTheLinesOfItsStrokes) {
  const std::string text = "(-3a\xFD+b)\xFD \x84\x94\x81\xE1 Tempostufe 0123456789";
  const TextCase cases[] = {
      {10, 10, 13, 0, {}},
      {5, 200, 26, 0, {}},
      {600, 300, 18, 0, {}},
      {-40, -5, 13, 0, {}},
      {20, 470, 32, 0, {}},
      {100, 400, 13, 1, {}},
      {300, 10, 22, 1, {}},
      {50, 50, 1, 0, {}},
      {50, 80, 7, 1, {}},
      {30, 100, 30, 0, {60, 90, 200, 130}},
      {200, 460, 18, 1, {190, 300, 230, 470}},
      {32760, 32760, 13, 0, {}},
      {-32768, 0, 32, 0, {}},
      {0, -32768, 20, 1, {}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.x << "," << c.y << " size " << c.size << " direction " << c.direction);
    PixelRect expectedDamage;
    const std::vector<uint8_t> expected = StrokeByStroke(c, text, expectedDamage);
    OpenKernel k;
    if (!Empty(c.clip)) SetClipRect(k.platform, c.clip);
    SetColor(k.platform, 14);
    SetTextStyle(k.platform, kSmallFont, c.direction, c.size);
    // Twice: once as the pixels are made, once from those kept.
    for (int round = 0; round < 2; ++round) {
      TakeDamage(k.platform);
      OutTextXY(k.platform, c.x, c.y, text);
      EXPECT_TRUE(k.platform.graphics.pixels == expected) << "round " << round;
      EXPECT_EQ(TakeDamage(k.platform), expectedDamage) << "round " << round;
    }
  }
}

// The same arc drawn into a fresh kernel and into one that has drawn many others
// before (some kept, some past what is kept, some too big to keep).
TEST(KeptPixels, ArcsAreTheSameWhateverWasDrawnBefore) {
  struct Arc {
    int start, end, rx, ry;
  };
  const Arc arcs[] = {{200, 340, 9, 5},   {20, 160, 9, 5},    {200, 340, 5, 9}, {0, 360, 12, 7},
                      {-90, 90, 30, 20},  {270, 450, 30, 20}, {10, 10, 40, 3},  {0, 180, 0, 6},
                      {45, 135, 700, 80}, {350, 370, 60, 60}};
  auto draw = [](OpenKernel& k, const Arc& a) {
    Ellipse(k.platform, 320, 240, a.start, a.end, a.rx, a.ry);
    SetFillStyle(k.platform, kSolidFill, 3);
    FillEllipse(k.platform, 100, 100, a.rx / 2, a.ry);
  };
  OpenKernel busy;
  for (int i = 0; i < 40; ++i) draw(busy, Arc{i * 9, i * 9 + 100, 10 + i, 8});
  for (const Arc& a : arcs) {
    SCOPED_TRACE(testing::Message() << a.start << ".." << a.end << " " << a.rx << "x" << a.ry);
    OpenKernel fresh;
    draw(fresh, a);
    ClearDevice(busy.platform);
    draw(busy, a);
    EXPECT_TRUE(busy.platform.graphics.pixels == fresh.platform.graphics.pixels);
    ClearDevice(busy.platform);
    draw(busy, a);
    EXPECT_TRUE(busy.platform.graphics.pixels == fresh.platform.graphics.pixels) << "again";
  }
}

}  // namespace
}  // namespace kv
