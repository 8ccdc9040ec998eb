// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "fonts/stroke_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fonts/stroke_font_image.h"

namespace kv {
namespace {

struct Segment {
  int x1, y1, x2, y2;
  bool operator==(const Segment&) const = default;
  auto operator<=>(const Segment&) const = default;
};

std::vector<Segment> Strokes(const StrokeFont& font, std::string_view text, int x, int y, int size,
                             int direction = 0) {
  std::vector<Segment> out;
  ForEachStrokeSegment(font, text, x, y, size, direction, [&out](int x1, int y1, int x2, int y2) {
    out.push_back(Segment{x1, y1, x2, y2});
  });
  return out;
}

struct Box {
  int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
};

Box InkBox(const std::vector<Segment>& segments) {
  Box b;
  for (const Segment& s : segments) {
    b.left = std::min({b.left, s.x1, s.x2});
    b.right = std::max({b.right, s.x1, s.x2});
    b.top = std::min({b.top, s.y1, s.y2});
    b.bottom = std::max({b.bottom, s.y1, s.y2});
  }
  return b;
}

// Printable ASCII and the composed German letters.
std::string DrawnCharacters() {
  std::string s;
  for (int c = 0x20; c <= 0x7E; ++c) s += static_cast<char>(c);
  s += "\x84\x94\x81\x8E\x99\x9A\xE1";
  return s;
}

class StrokeFontTest : public ::testing::Test {
 protected:
  StrokeFontTest() { parsed = ParseStrokeFontImage(BuiltInFontImage(), font); }
  bool parsed = false;
  StrokeFont font;
};

TEST_F(StrokeFontTest, BuiltInImageHoldsTheFont) {
  ASSERT_TRUE(parsed);
  EXPECT_EQ(StrokeFontName(font), "LITT");
  for (char c : DrawnCharacters()) {
    EXPECT_TRUE(font.glyphs[static_cast<uint8_t>(c)].defined) << int{static_cast<uint8_t>(c)};
  }
  for (uint8_t c : {0x00, 0x01, 0x7F, 0xF0, 0xFF}) EXPECT_FALSE(font.glyphs[c].defined) << int{c};
}

TEST_F(StrokeFontTest, RejectsDamagedImages) {
  ASSERT_TRUE(parsed);
  const std::span<const uint8_t> good = BuiltInFontImage();
  const std::vector<uint8_t> original(good.begin(), good.end());
  const size_t segmentsBefore = font.segments.size();

  for (size_t i = 0; i < original.size(); ++i) {
    std::vector<uint8_t> image = original;
    image[i] ^= 0xFF;
    EXPECT_FALSE(ParseStrokeFontImage(image, font)) << "flipped byte " << i;
  }
  std::vector<uint8_t> wrongMagic = original;
  wrongMagic[0] = 'X';
  EXPECT_FALSE(ParseStrokeFontImage(wrongMagic, font));
  for (size_t length : {size_t{0}, kStrokeHeaderSize - 1, kStrokeHeaderSize,
                        kStrokeHeaderSize + kStrokeMetricsSize, original.size() - 1}) {
    const std::vector<uint8_t> truncated(original.begin(), original.begin() + length);
    EXPECT_FALSE(ParseStrokeFontImage(truncated, font)) << "length " << length;
  }
  std::vector<uint8_t> longer = original;
  longer.push_back(0);
  EXPECT_FALSE(ParseStrokeFontImage(longer, font));

  // A rejected image leaves the font as it was.
  EXPECT_EQ(StrokeFontName(font), "LITT");
  EXPECT_EQ(font.segments.size(), segmentsBefore);
}

TEST_F(StrokeFontTest, RejectsStrokesOutsideTheCellDespiteAGoodChecksum) {
  ASSERT_TRUE(parsed);
  const std::span<const uint8_t> good = BuiltInFontImage();
  auto resealed = [](std::vector<uint8_t> image) {
    const uint32_t crc =
        StrokeImageChecksum(std::span<const uint8_t>(image).subspan(kStrokeHeaderSize));
    for (int i = 0; i < 4; ++i) image[kStrokeChecksumOffset + i] = (crc >> (8 * i)) & 0xFF;
    return image;
  };
  const size_t table = kStrokeHeaderSize + kStrokeMetricsSize;
  const size_t entryOfA = table + 'A' * kStrokeGlyphEntrySize;
  const size_t firstPointOfA = good[entryOfA + 3] | (good[entryOfA + 4] << 8);
  const size_t pointOfA = table + kStrokeGlyphTableSize + 2 * firstPointOfA;

  std::vector<uint8_t> image(good.begin(), good.end());
  StrokeFont out;
  EXPECT_TRUE(ParseStrokeFontImage(resealed(image), out));  // resealing alone is harmless
  image[pointOfA] = good[entryOfA + 2] + 1;  // x one unit right of the glyph's extent
  EXPECT_FALSE(ParseStrokeFontImage(resealed(image), out));

  image.assign(good.begin(), good.end());
  image[entryOfA + 5] = 0xFF;  // point count beyond the point table
  image[entryOfA + 6] = 0xFF;
  EXPECT_FALSE(ParseStrokeFontImage(resealed(image), out));

  image.assign(good.begin(), good.end());
  // No blank, and so no advance for the bytes without a glyph.
  std::fill_n(image.begin() + table + ' ' * kStrokeGlyphEntrySize, kStrokeGlyphEntrySize, 0);
  image[kStrokeGlyphCountOffset] -= 1;
  EXPECT_FALSE(ParseStrokeFontImage(resealed(image), out));
}

TEST_F(StrokeFontTest, WidthsAddUpAndStrokesStayInTheirCells) {
  ASSERT_TRUE(parsed);
  const std::string all = DrawnCharacters();
  for (int size = 1; size <= 21; ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    const int height = StrokeTextHeight(font, size);
    int x = 100;
    const int y = 50;
    std::vector<Segment> oneByOne;
    for (char c : all) {
      const int width = StrokeCharWidth(font, static_cast<uint8_t>(c), size);
      const std::vector<Segment> strokes = Strokes(font, std::string(1, c), x, y, size);
      EXPECT_EQ(strokes.empty(), c == ' ') << int{static_cast<uint8_t>(c)};
      if (!strokes.empty()) {
        const Box box = InkBox(strokes);
        EXPECT_GE(box.left, x) << int{static_cast<uint8_t>(c)};
        EXPECT_LE(box.right, x + width) << int{static_cast<uint8_t>(c)};
        EXPECT_GE(box.top, y) << int{static_cast<uint8_t>(c)};
        EXPECT_LE(box.bottom, y + height) << int{static_cast<uint8_t>(c)};
      }
      oneByOne.insert(oneByOne.end(), strokes.begin(), strokes.end());
      x += width;
    }
    EXPECT_EQ(StrokeTextWidth(font, all, size), x - 100);
    EXPECT_EQ(Strokes(font, all, 100, y, size), oneByOne);
  }
}

TEST_F(StrokeFontTest, BytesWithoutGlyphDrawNothingAndAdvanceLikeABlank) {
  ASSERT_TRUE(parsed);
  for (uint8_t c : {0x00, 0x01, 0x7F, 0xF0, 0xFF}) {
    const std::string text(1, static_cast<char>(c));
    EXPECT_TRUE(Strokes(font, text, 0, 0, 8).empty()) << int{c};
    EXPECT_EQ(StrokeCharWidth(font, c, 8), StrokeCharWidth(font, ' ', 8)) << int{c};
    EXPECT_EQ(Strokes(font, text + "A", 0, 0, 8), Strokes(font, " A", 0, 0, 8)) << int{c};
  }
}

// The scale is chosen so that the texts of every screen fit their areas on every
// graphics mode; these are the tightest cases.
TEST_F(StrokeFontTest, ScreenTextsFitTheirAreas) {
  ASSERT_TRUE(parsed);
  const std::string status =
      "ESC=Ende F1=Hilfe F2..F9=hoch  <-- und <- = Korrektur  ENTER nach jeder Eingabe";
  const std::string abortQuestion =
      "Bitte Abbruch best\x84tigen (j/n):       <<<< ---- <<<< ---- <<<<";
  const struct {
    std::string text;
    int size;
    int maxWidth;
  } cases[] = {
      {status, 5, 612},                  // from x = 13 on a 640 x 480 screen
      {status, 4, 570},                  // from x = 64 on 640 x 200
      {abortQuestion, 6, 618},           // from x = 19 to the status area's right edge, 640 wide
      {"81a8b4-162a4b2c+81c2", 8, 300},  // a long answer, from its origin to the gauge
      {"81a8b4-162a4b2c+81c2", 7, 290},
      {"K V A D R U M  2", 18, 560},
      {"QUADRIEREN (MONOME UND BINOME)", 8, 560},
  };
  // Where the abort question is followed by a trail of arrows, it ends before the trail:
  // at x = 383 on 640 x 200 (size 4, from x = 19); on 720 x 348 (size 5, from x = 22)
  // before the trail's first dash, ten blanks after x = 431.
  EXPECT_LE(19 + StrokeTextWidth(font, abortQuestion, 4), 383);
  EXPECT_LE(22 + StrokeTextWidth(font, abortQuestion, 5),
            431 + StrokeTextWidth(font, "          ", 5));
  for (const auto& c : cases) {
    EXPECT_LE(StrokeTextWidth(font, c.text, c.size), c.maxWidth)
        << "\"" << c.text << "\" at size " << c.size;
  }
  for (char digit = '1'; digit <= '6'; ++digit) {
    EXPECT_LE(StrokeCharWidth(font, digit, 18), 36) << digit;  // the tempo number
    EXPECT_LE(StrokeCharWidth(font, digit, 8), 20) << digit;
  }
  EXPECT_LE(StrokeTextHeight(font, 18), 55);

  // The celebration slides 40 pixels right from x = 121 on 640 x 480; its ink must stay
  // inside the cleared area, which ends at x = 637.
  const Box super = InkBox(Strokes(font, "S  u  p  e  r   !", 121 + 40, 216, 21));
  EXPECT_LE(super.right, 637);

  // Legible at the smallest size: capitals at least 5 pixels tall.
  const Box capital = InkBox(Strokes(font, "H", 0, 0, 4));
  EXPECT_GE(capital.bottom - capital.top + 1, 5);
}

TEST_F(StrokeFontTest, LargerSizesGiveLargerText) {
  ASSERT_TRUE(parsed);
  const std::string text = "Korrektur 1234";
  for (int size = 2; size <= 21; ++size) {
    EXPECT_GT(StrokeTextHeight(font, size), StrokeTextHeight(font, size - 1)) << size;
    EXPECT_GT(StrokeTextWidth(font, text, size), StrokeTextWidth(font, text, size - 1)) << size;
  }
  EXPECT_EQ(Strokes(font, text, 0, 0, 0), Strokes(font, text, 0, 0, 1));
  EXPECT_EQ(StrokeTextWidth(font, text, -3), StrokeTextWidth(font, text, 1));
}

TEST_F(StrokeFontTest, UmlautsAreTheirLetterWithTwoDotsAbove) {
  ASSERT_TRUE(parsed);
  const struct {
    char composed;
    char base;
  } umlauts[] = {{'\x84', 'a'}, {'\x94', 'o'}, {'\x81', 'u'},
                 {'\x8E', 'A'}, {'\x99', 'O'}, {'\x9A', 'U'}};
  for (const auto& u : umlauts) {
    // At size 1 the whole cell is three pixels tall, and the dots touch the letter.
    for (int size = 2; size <= 21; ++size) {
      SCOPED_TRACE(std::string("base ") + u.base + ", size " + std::to_string(size));
      std::vector<Segment> base = Strokes(font, std::string(1, u.base), 0, 0, size);
      std::vector<Segment> composed = Strokes(font, std::string(1, u.composed), 0, 0, size);
      EXPECT_EQ(StrokeCharWidth(font, static_cast<uint8_t>(u.composed), size),
                StrokeCharWidth(font, static_cast<uint8_t>(u.base), size));
      std::sort(base.begin(), base.end());
      std::sort(composed.begin(), composed.end());
      ASSERT_TRUE(std::includes(composed.begin(), composed.end(), base.begin(), base.end()));
      std::vector<Segment> dots;
      std::set_difference(composed.begin(), composed.end(), base.begin(), base.end(),
                          std::back_inserter(dots));
      ASSERT_FALSE(dots.empty());
      const Box letter = InkBox(base);
      EXPECT_LT(InkBox(dots).bottom, letter.top);
      // One dot on each side of the letter's middle, at the sizes the screens use
      // (below, the whole letter is a few pixels).
      if (size < 4) continue;
      const int middle2 = letter.left + letter.right;
      bool left = false, right = false;
      for (const Segment& s : dots) {
        left = left || (s.x1 + s.x2 < middle2);
        right = right || (s.x1 + s.x2 > middle2);
      }
      EXPECT_TRUE(left && right);
    }
  }
}

TEST_F(StrokeFontTest, VerticalTextIsTheHorizontalTextTurnedUpwards) {
  ASSERT_TRUE(parsed);
  const std::string text = "Ab\x84";
  const int size = 8;
  const std::vector<Segment> flat = Strokes(font, text, 0, 0, size);
  std::vector<Segment> turned;
  for (const Segment& s : flat)
    turned.push_back(Segment{30 + s.y1, 200 - s.x1, 30 + s.y2, 200 - s.x2});
  EXPECT_EQ(Strokes(font, text, 30, 200, size, 1), turned);

  const Box box = InkBox(turned);
  EXPECT_GE(box.left, 30);
  EXPECT_LE(box.right, 30 + StrokeTextHeight(font, size));
  EXPECT_GE(box.top, 200 - StrokeTextWidth(font, text, size));
  EXPECT_LE(box.bottom, 200);
}

}  // namespace
}  // namespace kv
