// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Pixel checks of the graphics kernel's primitives.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/machine/kernel_fixture.h"

namespace kv::test {
namespace {

TEST(GraphicsKernel, OpensTheModeOfEachAdapter) {
  struct Case {
    Adapter adapter;
    int maxX;
    int maxY;
  };
  for (const Case& c :
       {Case{Adapter::Vga, 639, 479}, Case{Adapter::Ega, 639, 349}, Case{Adapter::Cga, 639, 199},
        Case{Adapter::Herc, 719, 347}, Case{Adapter::Att, 639, 399},
        Case{Adapter::Pc3270, 719, 349}, Case{Adapter::Ibm8514, 1023, 767}}) {
    OpenKernel k(c.adapter);
    EXPECT_EQ(GraphResult(k.platform), grOk);
    EXPECT_EQ(GetMaxX(k.platform), c.maxX);
    EXPECT_EQ(GetMaxY(k.platform), c.maxY);
    // Counting every pixel also checks the buffer's extent: 640 * 350 for the Ega case.
    EXPECT_EQ(k.Count(0), (c.maxX + 1) * (c.maxY + 1)) << "a fresh screen is black";
  }
}

TEST(GraphicsKernel, FailsWithoutAdapterOrDriver) {
  OpenKernel none(Adapter::None);
  EXPECT_EQ(GraphResult(none.platform), grNotDetected);
  EXPECT_EQ(GraphResult(none.platform), grOk) << "reading the result resets it";
  EXPECT_FALSE(none.platform.graphics.open);

  NullBackend backend;
  Platform p;
  InitPlatform(p, backend, Adapter::Ega);
  int driver = 0;
  int mode = 0;
  // No driver image was registered on this platform, so opening fails. The file named in the
  // message shows that the driver had already been chosen from the adapter.
  InitGraph(p, driver, mode, "");
  // Kept in a variable because reading the result resets it; a second read would give grOk and the
  // wrong message.
  const int code = GraphResult(p);
  EXPECT_EQ(code, grFileNotFound);
  EXPECT_EQ(GraphErrorMsg(p, code), "Device driver file not found (EGAVGA.BGI)");
}

TEST(GraphicsKernel, MessagesOfTheResultCodes) {
  EXPECT_EQ(GraphErrorMsg(0), "No error");
  EXPECT_EQ(GraphErrorMsg(-2), "Graphics hardware not detected");
  EXPECT_EQ(GraphErrorMsg(-10), "Invalid graphics mode for selected driver");
  EXPECT_EQ(GraphErrorMsg(-18), "Invalid version");
  // Codes without a text of their own, between the known ones or positive, fall back to the bare
  // number.
  EXPECT_EQ(GraphErrorMsg(-15), "Graphics error (-15)");
  EXPECT_EQ(GraphErrorMsg(7), "Graphics error (7)");
}

TEST(GraphicsKernel, RegistrationRejectsABadImage) {
  NullBackend backend;
  Platform p;
  InitPlatform(p, backend, Adapter::Vga);
  const auto good = BuiltInDriverImage(DriverId::EgaVga);
  EXPECT_GE(RegisterDriverImage(p, good), 0);
  std::vector<uint8_t> bad(good.begin(), good.end());
  // One flipped bit is enough for a refusal, and so is an image one byte short. Success is any
  // result from 0 up, failure any below.
  bad[3] ^= 1;
  EXPECT_LT(RegisterDriverImage(p, bad), 0);
  EXPECT_LT(RegisterDriverImage(p, std::span<const uint8_t>(good.data(), good.size() - 1)), 0);
  // Spoils one registration only: the same image is accepted on the next call, which returns the
  // font's number.
  p.graphics.corruptNextFontImage = true;
  EXPECT_LT(RegisterFontImage(p, BuiltInFontImage()), 0);
  EXPECT_EQ(RegisterFontImage(p, BuiltInFontImage()), kSmallFont);
}

TEST(GraphicsKernel, BarFillsCornersIncludedWithoutOutline) {
  OpenKernel k;
  SetColor(k.platform, 4);
  SetFillStyle(k.platform, kSolidFill, 2);
  Bar(k.platform, 10, 20, 14, 23);
  // Columns 10 to 14 and rows 20 to 23, both ends included.
  EXPECT_EQ(k.Count(2), 5 * 4);
  EXPECT_EQ(k.Count(4), 0) << "no outline in the drawing colour";
  for (auto [x, y] : {std::pair{10, 20}, {14, 20}, {10, 23}, {14, 23}}) EXPECT_EQ(k.At(x, y), 2);
  EXPECT_EQ(k.At(9, 20), 0);
  EXPECT_EQ(k.At(15, 23), 0);
  EXPECT_EQ(k.At(10, 24), 0);
  // Corners given the other way round fill the same rectangle; the empty pattern paints the
  // background.
  SetBkColor(k.platform, 1);
  SetFillStyle(k.platform, kEmptyFill, 9);
  Bar(k.platform, 14, 23, 10, 20);
  // The 20 pixels that were colour 2 are now 1, and no others: setting the background colour alone
  // repaints nothing that is already on the screen.
  EXPECT_EQ(k.Count(1), 20);
  EXPECT_EQ(k.Count(9), 0);
}

TEST(GraphicsKernel, LinesAndRectanglesIncludeBothEnds) {
  OpenKernel k;
  SetColor(k.platform, 14);
  Line(k.platform, 3, 5, 40, 17);
  EXPECT_EQ(k.At(3, 5), 14);
  EXPECT_EQ(k.At(40, 17), 14);
  // The line is wider than high, 37 across against 12 down, so it steps through columns 3 to 40
  // with one pixel in each.
  EXPECT_EQ(k.Count(14), 38) << "one pixel per column of an x-major line";
  OpenKernel r;
  SetColor(r.platform, 15);
  Rectangle(r.platform, 100, 100, 109, 104);
  // Two rows of 10, and two sides of 3 between them, so the corners are counted once.
  EXPECT_EQ(r.Count(15), 2 * 10 + 2 * 3);
  EXPECT_EQ(r.At(100, 100), 15);
  EXPECT_EQ(r.At(109, 104), 15);
  EXPECT_EQ(r.At(105, 102), 0);
}

TEST(GraphicsKernel, ArcsRunCounterClockwiseFromTheRight) {
  OpenKernel k;
  SetColor(k.platform, 15);
  // The upper half: above the centre on the screen.
  Ellipse(k.platform, 100, 100, 0, 180, 20, 10);
  EXPECT_EQ(k.At(120, 100), 15);
  EXPECT_EQ(k.At(80, 100), 15);
  // Angles rise counter-clockwise while y grows downwards, so 90 degrees is at y 90, above the
  // centre.
  EXPECT_EQ(k.At(100, 90), 15);
  EXPECT_EQ(k.At(100, 110), 0);
  // The lower half, as a mouth is drawn.
  OpenKernel low;
  SetColor(low.platform, 15);
  Ellipse(low.platform, 100, 100, 190, 350, 22, 16);
  // 270 degrees, the lowest point: 100 + 16.
  EXPECT_EQ(low.At(100, 116), 15);
  EXPECT_EQ(low.At(100, 84), 0);
  EXPECT_EQ(low.At(122, 100), 0) << "0 degrees lies outside 190..350";
  // Both ends of the arc lie below the centre line, so no row above y 100 may be touched.
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(low.At(x, y), 0) << x << "," << y;
  }
}

TEST(GraphicsKernel, FilledEllipseIsFilledAndOutlined) {
  OpenKernel k;
  SetColor(k.platform, 15);
  SetFillStyle(k.platform, kSolidFill, 3);
  FillEllipse(k.platform, 200, 200, 10, 6);
  EXPECT_EQ(k.At(200, 200), 3);
  EXPECT_EQ(k.At(210, 200), 15);
  EXPECT_EQ(k.At(190, 200), 15);
  EXPECT_EQ(k.At(200, 194), 15);
  EXPECT_EQ(k.At(200, 206), 15);
  EXPECT_EQ(k.At(211, 200), 0);
  // Every filled pixel lies inside the outline's rows and columns.
  for (int y = 190; y <= 210; ++y) {
    for (int x = 185; x <= 215; ++x) {
      if (k.At(x, y) == 3) {
        // Scaled by the radii, the ellipse becomes a unit circle; fill must stay strictly inside
        // it, leaving the rim to the outline.
        const double u = (x - 200) / 10.0;
        const double v = (y - 200) / 6.0;
        EXPECT_LT(u * u + v * v, 1.0) << x << "," << y;
      }
    }
  }
}

// Each pair of far values goes through six primitives, including INT_MIN, whose negation doesn't
// fit an int. Getting through the loops is the main check, as most of these shapes have no single
// expected picture.
TEST(GraphicsKernel, EverythingClipsHoweverFarOff) {
  OpenKernel k;
  SetColor(k.platform, 15);
  SetFillStyle(k.platform, kSolidFill, 15);
  const int far[] = {INT_MIN, -100000, -32768, -1, 639, 640, 32767, 100000, INT_MAX};
  for (int a : far) {
    for (int b : far) {
      Line(k.platform, a, b, b, a);
      Bar(k.platform, a, b, a / 2, b / 2);
      Rectangle(k.platform, a, a, b, b);
      Ellipse(k.platform, a, b, 0, 360, 5, 5);
      FillEllipse(k.platform, a, b, 32767, 3);
      OutTextXY(k.platform, a, b, "Ende");
    }
  }
  // Centre plus radius exceeds INT_MAX here, so the extent can't be worked out in a plain int.
  FillEllipse(k.platform, 100000, 100000, INT_MAX, INT_MAX);
  EXPECT_EQ(k.platform.graphics.pixels.size(), 640u * 480u);
  // A filled ellipse whose centre is far off still shows its part on the screen.
  OpenKernel e;
  SetColor(e.platform, 15);
  SetFillStyle(e.platform, kSolidFill, 2);
  // The right edge falls at -30000 + 30010 = 10: outline at x 10, fill to its left, nothing at 11.
  FillEllipse(e.platform, -30000, 240, 30010, 100);
  EXPECT_EQ(e.At(5, 240), 2);
  EXPECT_EQ(e.At(10, 240), 15);
  EXPECT_EQ(e.At(11, 240), 0);
}

// Every primitive, drawn across the whole screen with a clip rectangle set,
// changes pixels inside the rectangle only; once the clip is reset, or graphics
// are opened again, it reaches the whole screen again.
TEST(GraphicsKernel, AClipRectangleKeepsEveryPrimitiveInside) {
  const PixelRect clip{200, 100, 420, 300};
  struct Primitive {
    const char* name;
    void (*draw)(Platform&);
  };
  // Lambdas without captures convert to plain function pointers, and each is run twice, clipped
  // and then unclipped. Every shape therefore has to reach beyond the clip, or the second count
  // could not grow.
  const Primitive primitives[] = {
      {"pixel", [](Platform& p) { PutPixel(p, 199, 150, 15); }},
      {"bar", [](Platform& p) { Bar(p, 0, 0, 639, 479); }},
      {"line", [](Platform& p) { Line(p, 0, 0, 639, 479); }},
      {"horizontal line", [](Platform& p) { Line(p, 0, 200, 639, 200); }},
      {"vertical line", [](Platform& p) { Line(p, 300, 0, 300, 479); }},
      {"rectangle", [](Platform& p) { Rectangle(p, 250, 150, 500, 350); }},
      {"arc", [](Platform& p) { Ellipse(p, 310, 200, 0, 360, 150, 100); }},
      {"filled ellipse", [](Platform& p) { FillEllipse(p, 310, 200, 300, 200); }},
      {"stroked text",
       [](Platform& p) {
         SetTextStyle(p, kSmallFont, 0, 12);
         OutTextXY(p, 150, 180, "mmmmmmmmmmmmmmmmmmmm");
       }},
      {"bitmap text",
       [](Platform& p) {
         SetTextStyle(p, kDefaultFont, 0, 3);
         OutTextXY(p, 150, 180, "WWWWWWWWWWWWWWW");
       }},
  };
  for (const Primitive& primitive : primitives) {
    SCOPED_TRACE(primitive.name);
    OpenKernel k;
    SetColor(k.platform, 15);
    SetFillStyle(k.platform, kSolidFill, 15);
    SetClipRect(k.platform, clip);
    primitive.draw(k.platform);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (k.At(x, y) == 0) continue;
        const bool in = x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
        ++(in ? inside : outside);
      }
    }
    EXPECT_EQ(outside, 0);
    // The std::string makes this compare the text; two const char pointers would compare
    // addresses.
    if (primitive.name != std::string("pixel")) {
      EXPECT_GT(inside, 0);
    }

    ResetClipRect(k.platform);
    primitive.draw(k.platform);
    // The second drawing goes over the first in the same colour, so a higher count can only come
    // from newly reached pixels.
    EXPECT_GT(k.Count(15), inside) << "after the reset it reaches beyond the rectangle";
  }

  OpenKernel again;
  SetClipRect(again.platform, clip);
  int driver = 0;
  int mode = 0;
  // No ResetClipRect comes before this, so only the reopening can have lifted the clip when the
  // bar fills the screen.
  CloseGraph(again.platform);
  InitGraph(again.platform, driver, mode, "");
  SetFillStyle(again.platform, kSolidFill, 15);
  Bar(again.platform, 0, 0, 639, 479);
  EXPECT_EQ(again.Count(15), 640 * 480) << "opening graphics clears the clip";
}

TEST(GraphicsKernel, TextIsPlacedByItsTopLeftCornerAndAdvancesByItsWidth) {
  OpenKernel k;
  SetColor(k.platform, 14);
  SetTextStyle(k.platform, kSmallFont, 0, 8);
  // Measured after SetTextStyle, since the width depends on the font and size in force.
  const int width = TextWidth(k.platform, "Hilfe");
  const int height = TextHeight(k.platform, "Hilfe");
  OutTextXY(k.platform, 50, 60, "Hilfe");
  // Start values beyond any pixel, so the first one found sets all four bounds.
  int minX = 9999, minY = 9999, maxX = -1, maxY = -1;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (k.At(x, y) != 14) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  EXPECT_GE(minX, 50);
  EXPECT_LE(maxX, 50 + width);
  EXPECT_GE(minY, 60);
  EXPECT_LE(maxY, 60 + height);
  EXPECT_LT(minY, 60 + height / 2) << "capitals reach into the upper half of the cell";
  // Drawing character by character at the current position ends where the whole text does.
  MoveTo(k.platform, 50, 200);
  // OutText moves the current position by each letter's advance; the five advances must add up to
  // TextWidth of the whole word, with no adjustment between letters.
  for (char c : std::string("Hilfe")) OutText(k.platform, std::string(1, c));
  EXPECT_EQ(k.platform.graphics.currentX, 50 + width);
}

TEST(GraphicsKernel, UnregisteredFontFallsBackWithItsResult) {
  NullBackend backend;
  Platform p;
  InitPlatform(p, backend, Adapter::Vga);
  // No font image was registered on this platform. The call leaves an error and still selects a
  // usable font, so text drawn afterwards appears in the default one.
  SetTextStyle(p, kSmallFont, 0, 5);
  const int code = GraphResult(p);
  EXPECT_EQ(code, grFontNotFound);
  EXPECT_EQ(GraphErrorMsg(p, code), "Font file not found (LITT.CHR)");
  EXPECT_EQ(p.graphics.font, kDefaultFont);
}

}  // namespace
}  // namespace kv::test
