// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The window's picture placement and resampling: the largest 4:3 rectangle,
// centred, crisp pixels at whole and uneven factors.
#include "picture/scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace kv::test {
namespace {

// Builds a test picture from a function giving 0xRRGGBB for each position. The rows lie one after
// another without padding, three bytes a pixel in the order red, green, blue, so pixel (x, y)
// starts at (y * width + x) * 3.
RgbImage MakeImage(int width, int height, const std::function<uint32_t(int, int)>& colourAt) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t c = colourAt(x, y);
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) *
                             3;
      image.rgb[at] = static_cast<uint8_t>(c >> 16);
      image.rgb[at + 1] = static_cast<uint8_t>(c >> 8);
      image.rgb[at + 2] = static_cast<uint8_t>(c);
    }
  }
  return image;
}

// A scaled result together with the plan that placed it. At takes coordinates of the whole area,
// not of the picture, so a test must add plan.rect.x and plan.rect.y to reach picture pixels. The
// pitch counts pixels, not bytes, and At does not check its range.
struct Scaled {
  ScalePlan plan;
  int pitch = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) +
                  static_cast<std::size_t>(x)];
  }
};

// Scaled pixels are 0x00RRGGBB with a zero top byte, so this value cannot be mistaken for one of
// them.
constexpr uint32_t kUntouched = 0xDEADBEEF;

// Scales into a buffer filled with kUntouched, so pixels that were not written stay recognisable.
// extraPitch adds columns to the right of the area, as a surface with padded rows has; the scaler
// must leave them alone.
Scaled Scale(const RgbImage& image, int areaWidth, int areaHeight, int extraPitch = 0) {
  Scaled s;
  s.plan = MakeScalePlan(image.width, image.height, areaWidth, areaHeight);
  s.pitch = areaWidth + extraPitch;
  s.pixels.assign(static_cast<std::size_t>(s.pitch) * static_cast<std::size_t>(areaHeight),
                  kUntouched);
  ScalePicture(s.plan, image, s.pixels.data(), s.pitch);
  return s;
}

TEST(Scaling, EveryModeFillsTheLargest4To3RectangleOfTheArea) {
  struct Area {
    int width, height;
    PictureRect expected;
  };
  // The shorter fit decides the size and the rest is split in two, rounded down. In 1280 x 800 the
  // height allows 1066.67 columns, rounded to 1067, and half of the remaining 213 gives x = 106. A
  // width of 1001 would need 750.75 rows, so the picture is 1000 x 750 and the spare column falls
  // on the right. An area without width gives an empty rectangle.
  const Area areas[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      // Full screen on a laptop, a projector and a 16:10 screen: pillarboxed.
      {1366, 768, {171, 0, 1024, 768}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {1280, 800, {106, 0, 1067, 800}},
      {1000, 700, {33, 0, 933, 700}},
      // Taller than 4:3: letterboxed above and below.
      {800, 1000, {0, 200, 800, 600}},
      {1001, 800, {0, 25, 1000, 750}},
      {400, 300, {0, 0, 400, 300}},
      {0, 300, {}},
  };
  struct Mode {
    int width, height;
  };
  // The expected rectangle is the same for all of these modes: 640 x 200 is stretched to 4:3 just
  // as 640 x 480 is, so source pixels need not be square on the screen.
  const Mode modes[] = {{640, 480}, {640, 350}, {640, 200},  {720, 348},
                        {640, 400}, {720, 350}, {1024, 768}, {720, 400}};
  for (const Area& area : areas) {
    for (const Mode& mode : modes) {
      EXPECT_EQ(FitPicture(mode.width, mode.height, area.width, area.height), area.expected)
          << mode.width << "x" << mode.height << " in " << area.width << "x" << area.height;
    }
  }
  EXPECT_EQ(FitPicture(0, 480, 640, 480), PictureRect{});
}

TEST(Scaling, DefaultWindowIsTheLargest4To3InsideMostOfTheUsableArea) {
  // The size comes from 85 % of the usable area, with the height rounded down to a multiple of
  // three so that the 4:3 width is whole. For 1920 x 1040 the height allows 884, which becomes
  // 882, and 882 * 4 / 3 is 1176. In 1000 x 1400 the width decides: 850 * 3 / 4 gives 637, then
  // 636.
  EXPECT_EQ(DefaultWindowSize(1920, 1040), (WindowSize{1176, 882}));
  EXPECT_EQ(DefaultWindowSize(1366, 740), (WindowSize{836, 627}));
  EXPECT_EQ(DefaultWindowSize(2560, 1400), (WindowSize{1584, 1188}));
  EXPECT_EQ(DefaultWindowSize(1000, 1400), (WindowSize{848, 636}));
  // A tiny area does not shrink the window below 160 x 120, even though that is larger than the
  // area itself.
  EXPECT_EQ(DefaultWindowSize(100, 50), (WindowSize{160, 120}));
}

TEST(Scaling, AxisFiltersCoverEachTargetPixelWithItsShareOfTheSource) {
  // The pairs mix whole and uneven enlargement, shrinking and equal sizes, since each gives a
  // different pattern of taps.
  const int pairs[][2] = {{640, 1280}, {640, 1067}, {720, 533}, {200, 800}, {1024, 320},
                          {350, 700},  {3, 7},      {7, 3},     {1, 5},     {480, 480}};
  for (const auto& pair : pairs) {
    const int source = pair[0];
    const int target = pair[1];
    SCOPED_TRACE(std::to_string(source) + " to " + std::to_string(target));
    const AxisFilter f = MakeAxisFilter(source, target);
    // The taps of target pixel i run from begin[i] up to but not including begin[i + 1]. The extra
    // last entry closes the range of the final pixel.
    ASSERT_EQ(f.begin.size(), static_cast<std::size_t>(target) + 1);
    std::vector<int64_t> perSource(static_cast<std::size_t>(source), 0);
    int previousLast = 0;
    for (int i = 0; i < target; ++i) {
      const int first = f.begin[static_cast<std::size_t>(i)];
      const int last = f.begin[static_cast<std::size_t>(i) + 1];
      ASSERT_LT(first, last);
      int sum = 0;
      for (int t = first; t < last; ++t) {
        const ScaleTap& tap = f.taps[static_cast<std::size_t>(t)];
        if (t > first) {
          // The taps of one pixel name neighbouring source pixels in rising order; a gap would
          // drop a source line from the picture.
          EXPECT_EQ(tap.source, f.taps[static_cast<std::size_t>(t) - 1].source + 1);
        }
        sum += tap.weight;
        perSource[static_cast<std::size_t>(tap.source)] += tap.weight;
      }
      // The sum must be exact, not merely close, or a flat colour would change its shade when
      // scaled.
      EXPECT_EQ(sum, kScaleWeightOne);
      const int firstSource = f.taps[static_cast<std::size_t>(first)].source;
      // Two neighbouring target pixels may share the source pixel at their seam, so equality is
      // allowed here, but stepping back is not.
      EXPECT_GE(firstSource, previousLast) << "target pixels walk forward";
      previousLast = f.taps[static_cast<std::size_t>(last) - 1].source;
      // Enlarging, a target pixel never mixes more than the two pixels of a seam.
      if (target >= source) {
        EXPECT_LE(last - first, 2);
      }
      // At a whole factor no target pixel straddles a seam, so a single tap with the full weight
      // copies the source pixel unchanged.
      if (target % source == 0) {
        EXPECT_EQ(last - first, 1);
      }
    }
    // Every source pixel gets its area's share of the target, up to rounding at its seams.
    for (int s = 0; s < source; ++s) {
      // For 200 to 800 each source pixel must hand out four full weights in total. For 640 to 1067
      // it is about 1.67 weights, spread over a few target pixels, and the tolerance of 2 covers
      // the rounding at both ends.
      const double expected = static_cast<double>(target) * kScaleWeightOne / source;
      EXPECT_NEAR(static_cast<double>(perSource[static_cast<std::size_t>(s)]), expected, 2.0);
    }
  }
  // Two source pixels over three target pixels cover 1.5 each. The outer targets have one tap, and
  // the middle one takes half of both sources, which are taps 1 and 2 with 512 of 1024 each.
  const AxisFilter blend = MakeAxisFilter(2, 3);
  ASSERT_EQ(blend.taps.size(), 4u);
  EXPECT_EQ(blend.taps[1].weight, 512);
  EXPECT_EQ(blend.taps[2].weight, 512);
}

// The brightness of one scaled line (a row or a column of the picture) at a
// time: every source line white alone on black.
struct LineProfile {
  int lit = 0;         // target pixels with any of it
  int full = 0;        // target pixels wholly white
  int brightest = 0;   // the brightest of them, 0..255
  int brightness = 0;  // the sum over the target, 0..255 each
};

// Measures how one white source column looks after scaling. The source rows are all alike, so a
// single target row is enough. The area is given the shape 4:3, so the picture fills its width and
// no black bars enter the counts.
LineProfile ColumnProfile(int sourceWidth, int column, int targetWidth) {
  const RgbImage image = MakeImage(
      sourceWidth, 4, [column](int x, int) { return x == column ? 0xFFFFFFu : 0x000000u; });
  const Scaled s = Scale(image, targetWidth, targetWidth * 3 / 4);
  LineProfile profile;
  for (int x = s.plan.rect.x; x < s.plan.rect.x + s.plan.rect.width; ++x) {
    // White and its blends with black have equal channels, so red alone gives the brightness. The
    // zero top byte makes the shift sufficient without a mask.
    const auto red = static_cast<int>(s.At(x, s.plan.rect.y + 1) >> 16);
    profile.lit += red != 0 ? 1 : 0;
    profile.full += red == 0xFF ? 1 : 0;
    profile.brightest = std::max(profile.brightest, red);
    profile.brightness += red;
  }
  return profile;
}

TEST(Scaling, OnePixelLinesStayVisibleAndEvenlyThickAtUnevenFactors) {
  // 640 to 1024 is 1.6: each column covers one and a bit target pixels, so it
  // shows as one full pixel and a seam, or as two pixels of 80 per cent, with
  // the same weight wherever it stands.
  for (int column = 0; column < 640; ++column) {
    SCOPED_TRACE("column " + std::to_string(column));
    const LineProfile p = ColumnProfile(640, column, 1024);
    EXPECT_NEAR(p.brightness, 255.0 * 1.6, 2.0);
    // The worst position splits the 1.6 pixels evenly into 0.8 and 0.8, and 80 per cent of 255 is
    // 204. Any other position leaves one target pixel brighter.
    EXPECT_GE(p.brightest, 204);
    EXPECT_LE(p.lit, 3);
  }
  // 720 (Hercules) to 1024, about 1.42.
  for (int column = 0; column < 720; ++column) {
    SCOPED_TRACE("column " + std::to_string(column));
    const LineProfile p = ColumnProfile(720, column, 1024);
    EXPECT_NEAR(p.brightness, 255.0 * 1024 / 720, 2.0);
    // The even split is now 0.71 and 0.71, about 181 of 255; the bound of 180 leaves room for
    // rounding.
    EXPECT_GE(p.brightest, 180);
    EXPECT_LE(p.lit, 3);
  }
}

TEST(Scaling, TwoHundredLinesKeepWholeRowsAtEveryFactor) {
  // Alternating white and black lines of CGA's 640 x 200, shown 768 and 960
  // high (3.84 and 4.8 rows a line): every line keeps at least two full rows,
  // only the seams between lines are blended, and nothing spills past the picture.
  const RgbImage image =
      MakeImage(640, 200, [](int, int y) { return y % 2 == 0 ? 0xFFFFFFu : 0x000000u; });
  for (const auto& [width, height] : {std::pair{1366, 768}, std::pair{1280, 960}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const Scaled s = Scale(image, width, height);
    const PictureRect r = s.plan.rect;
    ASSERT_EQ(r.height, height);
    // fullRun counts rows of pure white or black since the last blended row. Where a seam falls
    // exactly between two rows nothing is blended, and the runs of both lines join into one longer
    // run, which cannot lower the minimum.
    int fullRun = 0;
    int shortestRun = height;
    int blended = 0;
    for (int y = 0; y < height; ++y) {
      const auto red = static_cast<int>(s.At(r.x + r.width / 2, y) >> 16);
      if (red == 0xFF || red == 0) {
        ++fullRun;
      } else {
        ++blended;
        // The check on y keeps a blended first row from recording a run of length zero.
        if (y > 0) shortestRun = std::min(shortestRun, fullRun);
        fullRun = 0;
      }
      // Only 1366 x 768 has bars at the sides. They must be black, not kUntouched, so ScalePicture
      // has to paint them as well as the picture.
      if (r.x > 0) {
        ASSERT_EQ(s.At(r.x - 1, y), 0u);
        ASSERT_EQ(s.At(r.x + r.width, y), 0u);
      }
    }
    EXPECT_GE(shortestRun, 2);
    // The 200 lines have 199 seams between them, and each may blend one row at most.
    EXPECT_LE(blended, 200);
  }
}

TEST(Scaling, WholeFactorsCopyPixelsExactly) {
  // Green and blue carry the low bytes of x and y, so a picture shifted by a pixel or with its
  // axes swapped would not match.
  const RgbImage image = MakeImage(640, 480, [](int x, int y) {
    return static_cast<uint32_t>((x * 7 + y * 13) & 0xFF) << 16 |
           static_cast<uint32_t>(x & 0xFF) << 8 | static_cast<uint32_t>(y & 0xFF);
  });
  auto source = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 3;
    return static_cast<uint32_t>(image.rgb[at]) << 16 |
           static_cast<uint32_t>(image.rgb[at + 1]) << 8 | image.rgb[at + 2];
  };
  // The pitch becomes 656 for 640 columns, which shows that the scaler steps by the pitch rather
  // than by the width.
  const Scaled same = Scale(image, 640, 480, 16);
  const Scaled twice = Scale(image, 1280, 960);
  for (int y = 0; y < 480; y += 7) {
    for (int x = 0; x < 640; x += 3) {
      ASSERT_EQ(same.At(x, y), source(x, y));
      // Source pixel (x, y) covers the 2 x 2 block from (2x, 2y). Checking the block's left and
      // right pixel would reveal blending or an offset by one column.
      ASSERT_EQ(twice.At(2 * x + 1, 2 * y + 1), source(x, y));
      ASSERT_EQ(twice.At(2 * x, 2 * y + 1), source(x, y));
    }
  }
  for (int y = 0; y < 480; ++y) {
    for (int x = 640; x < 656; ++x) ASSERT_EQ(same.At(x, y), kUntouched) << "beyond the row";
  }
}

TEST(Scaling, ShrinkingAveragesTheArea) {
  // Averaging equal values must return exactly that value, which holds only while the weights add
  // up exactly on both axes.
  const RgbImage grey = MakeImage(1024, 768, [](int, int) { return 0x336699u; });
  const RgbImage checker =
      MakeImage(1024, 768, [](int x, int y) { return (x + y) % 2 == 0 ? 0xFFFFFFu : 0u; });
  const Scaled g = Scale(grey, 320, 240);
  const Scaled c = Scale(checker, 300, 240);
  ASSERT_EQ(g.plan.rect, (PictureRect{0, 0, 320, 240}));
  // A width of 300 allows 225 rows, and half of the 15 left over rounds down to 7.
  ASSERT_EQ(c.plan.rect, (PictureRect{0, 7, 300, 225}));
  for (int y = 0; y < 240; y += 5) {
    for (int x = 0; x < 320; x += 5) ASSERT_EQ(g.At(x, y), 0x336699u);
    for (int x = c.plan.rect.x; x < c.plan.rect.x + c.plan.rect.width; x += 5) {
      // y runs up to 235 but the picture has only 225 rows, so the remainder wraps the last few
      // samples to its top. Each target pixel averages about 3.4 x 3.4 squares, which rarely hold
      // equal shares of white and black, hence the tolerance of 16.
      const int red = static_cast<int>(c.At(x, c.plan.rect.y + y % c.plan.rect.height) >> 16);
      ASSERT_NEAR(red, 128, 16) << x << "," << y;
    }
  }
}

TEST(Scaling, FindsTheRegionInWhichTwoPicturesDiffer) {
  const RgbImage before = MakeImage(64, 40, [](int, int) { return 0x102030u; });
  RgbImage after = before;
  EXPECT_EQ(ChangedRegion(before, after), PictureRect{});
  // Flips the lowest bit of a single channel, the smallest difference there can be, so the
  // comparison must look at all three bytes exactly.
  auto poke = [&](int x, int y, int channel) {
    after.rgb[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 3 +
              static_cast<std::size_t>(channel)] ^= 1;
  };
  poke(10, 7, 2);
  EXPECT_EQ(ChangedRegion(before, after), (PictureRect{10, 7, 1, 1}));
  poke(3, 30, 0);
  poke(63, 12, 1);
  // The rectangle encloses all three changed pixels: columns 3 to 63 make a width of 61, rows 7 to
  // 30 a height of 24.
  EXPECT_EQ(ChangedRegion(before, after), (PictureRect{3, 7, 61, 24}));
  const RgbImage other = MakeImage(32, 40, [](int, int) { return 0u; });
  // Pictures of different sizes cannot be compared pixel by pixel, so the whole of the second one
  // counts as changed.
  EXPECT_EQ(ChangedRegion(before, other), (PictureRect{0, 0, 32, 40})) << "another size";

  // A framebuffer of palette indices, one byte a pixel.
  std::vector<uint8_t> indices(20 * 10, 3);
  std::vector<uint8_t> changed = indices;
  EXPECT_EQ(ChangedRegion(indices.data(), changed.data(), 20, 10, 1), PictureRect{});
  // The changes are at the last pixel (19, 9) and at (0, 4) on the left edge, so the region spans
  // all 20 columns and rows 4 to 9.
  changed[9 * 20 + 19] = 4;
  changed[4 * 20 + 0] = 4;
  EXPECT_EQ(ChangedRegion(indices.data(), changed.data(), 20, 10, 1), (PictureRect{0, 4, 20, 6}));
}

TEST(Scaling, RescalingTheChangedRegionGivesTheWholePictureScaledAnew) {
  struct Case {
    int sourceWidth, sourceHeight, areaWidth, areaHeight;
  };
  const Case cases[] = {{640, 480, 1280, 960}, {640, 480, 1366, 768}, {720, 348, 1024, 768},
                        {640, 350, 1280, 960}, {640, 200, 1000, 500}, {720, 400, 1280, 960},
                        {1024, 768, 400, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sourceWidth) + "x" + std::to_string(c.sourceHeight) + " in " +
                 std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight));
    const RgbImage before = MakeImage(c.sourceWidth, c.sourceHeight, [](int x, int y) {
      return (x / 3 + y / 2) % 2 == 0 ? 0xAAAAAAu : 0x0000AAu;
    });
    RgbImage after = before;
    // A gauge bar grows by a few pixels, as the exercise screen redraws it.
    for (int y = c.sourceHeight / 3; y < c.sourceHeight / 3 + 9; ++y) {
      for (int x = c.sourceWidth / 2; x < c.sourceWidth / 2 + 5; ++x) {
        const std::size_t at =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(c.sourceWidth) +
             static_cast<std::size_t>(x)) *
            3;
        // Both background colours have other values in red and green, so each of the 5 x 9 pixels
        // really changes and the region is exactly that block.
        after.rgb[at] = 0xFF;
        after.rgb[at + 1] = 0x55;
      }
    }
    Scaled updated = Scale(before, c.areaWidth, c.areaHeight);
    const Scaled fresh = Scale(after, c.areaWidth, c.areaHeight);
    const PictureRect changed = ChangedRegion(before, after);
    // The target region must also take in the seam pixels that mix changed with unchanged source
    // pixels. If it were rounded inwards, old colour would remain along its edges and the
    // comparison below would fail.
    const PictureRect target = TargetOfSourceRegion(updated.plan, changed);
    ASSERT_GT(target.width, 0);
    // At 640 x 480 in 1280 x 960 the block becomes about 10 x 18 pixels, against a limit of 61440.
    // Without this bound, returning the whole picture would pass the test too.
    EXPECT_LT(static_cast<int64_t>(target.width) * target.height,
              static_cast<int64_t>(updated.plan.rect.width) * updated.plan.rect.height / 20)
        << "only a small part is scaled again";
    ScalePictureRegion(updated.plan, after, target, updated.pixels.data(), updated.pitch);
    // Comparing whole buffers also shows that nothing outside the target region, the bars
    // included, was disturbed.
    ASSERT_EQ(updated.pixels, fresh.pixels);
  }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The window scales a graphics screen straight from its palette framebuffer: the
// same pixels as its rendering in RGB scaled, whole and as a region, in a mode
// of 16 colours and of two.
TEST(Scaling, APaletteFramebufferScalesAsItsRgbRendering) {
  struct Case {
    int width, height, colours, areaWidth, areaHeight;
  };
  const Case cases[] = {{640, 480, 16, 1280, 960}, {640, 480, 16, 1088, 816},
                        {640, 200, 2, 1366, 768},  {720, 348, 2, 800, 1000},
                        {640, 350, 16, 333, 250},  {1024, 768, 16, 1024, 768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << " into " << c.areaWidth << "x" << c.areaHeight);
    std::vector<uint8_t> indices(static_cast<std::size_t>(c.width) *
                                 static_cast<std::size_t>(c.height));
    // The indices run from 0 to 15 even in the two-colour modes, so those cases also meet indices
    // above 1.
    for (std::size_t i = 0; i < indices.size(); ++i)
      indices[i] = static_cast<uint8_t>((i * 7 + i / 13) % 16);
    // The last field marks a two-colour screen, in which any index other than 0 is shown as colour
    // 15. The RGB picture below applies the same rule by hand.
    const PaletteFrame frame{indices.data(), c.width, c.height, c.colours <= 2};
    const RgbImage rgb = MakeImage(c.width, c.height, [&](int x, int y) {
      const int index = indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) +
                                static_cast<std::size_t>(x)];
      return PaletteRgb(c.colours <= 2 && index != 0 ? 15 : index);
    });
    const Scaled expected = Scale(rgb, c.areaWidth, c.areaHeight);
    std::vector<uint32_t> whole(expected.pixels.size(), kUntouched);
    ScalePicture(expected.plan, frame, whole.data(), expected.pitch);
    EXPECT_TRUE(whole == expected.pixels);
    // The source rectangle starts at uneven places and has odd sizes, so at uneven factors its
    // edges fall inside target pixels.
    const PictureRect target =
        TargetOfSourceRegion(expected.plan, PictureRect{c.width / 3, c.height / 4, 37, 11});
    // The region is drawn into an untouched buffer, not over a finished picture, so a pixel of the
    // target that was skipped would show up as kUntouched.
    std::vector<uint32_t> region(expected.pixels.size(), kUntouched);
    ScalePictureRegion(expected.plan, frame, target, region.data(), expected.pitch);
    for (int y = target.y; y < target.y + target.height; ++y) {
      for (int x = target.x; x < target.x + target.width; ++x) {
        ASSERT_EQ(region[static_cast<std::size_t>(y * expected.pitch + x)], expected.At(x, y))
            << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace kv::test
