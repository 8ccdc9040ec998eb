// The window's picture placement and resampling: 4:3, centred, whole vertical
// factors, crisp pixels.
#include "platform/scaling.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv::test {
namespace {

// Runs small synthetic pictures through the scaling code and reads single target pixels back.
// MakeImage builds a packed three-byte source from a colour function; Scale plans its placement,
// fills the target with a sentinel and scales into it, and the resulting Scaled keeps plan and
// pixels together for the checks. The tests climb from rectangle arithmetic through the weights of
// one axis to whole pictures. The last ones find what changed between two pictures and scale only
// that part again, which has to match a full scaling bit for bit.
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
      // The channels lie in the order red, green, blue: 0x336699 is stored as 0x33, 0x66, 0x99.
      image.rgb[at] = static_cast<uint8_t>(c >> 16);
      image.rgb[at + 1] = static_cast<uint8_t>(c >> 8);
      image.rgb[at + 2] = static_cast<uint8_t>(c);
    }
  }
  return image;
}

// The pitch counts pixels, not bytes, and may exceed the area's width, so At can also read the
// padding behind a row.
struct Scaled {
  ScalePlan plan;
  int pitch = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) +
                  static_cast<std::size_t>(x)];
  }
};

// Scaled pixels are compared as 0x00RRGGBB, so a value with a non-zero top byte cannot be mistaken
// for one that was written.
constexpr uint32_t kUntouched = 0xDEADBEEF;

// The buffer is areaWidth + extraPitch wide while the plan knows only areaWidth; whatever is
// written into the extra columns therefore replaces the sentinel and shows.
Scaled Scale(const RgbImage& image, int areaWidth, int areaHeight, int extraPitch = 0) {
  Scaled s;
  s.plan = MakeScalePlan(image.width, image.height, areaWidth, areaHeight);
  s.pitch = areaWidth + extraPitch;
  s.pixels.assign(static_cast<std::size_t>(s.pitch) * static_cast<std::size_t>(areaHeight),
                  kUntouched);
  ScalePicture(s.plan, image, s.pixels.data(), s.pitch);
  return s;
}

TEST(Scaling, FitsEveryModeAt4To3WithWholeVerticalFactors) {
  struct Case {
    int sourceWidth, sourceHeight, areaWidth, areaHeight;
    PictureRect expected;
  };
  // The whole factor comes from the height: 960 / 350 allows 2, giving 700 lines and a width of
  // 700 * 4 / 3 = 933. Centring rounds down, so (1280 - 933) / 2 gives x = 173. A source or area
  // without width yields the empty rectangle.
  const Case cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},
      {640, 480, 1280, 960, {0, 0, 1280, 960}},
      // 640 x 200 is stretched: four lines for each, the width from 4:3.
      {640, 200, 1280, 960, {106, 80, 1067, 800}},
      {640, 200, 640, 480, {53, 40, 533, 400}},
      {640, 350, 1280, 960, {173, 130, 933, 700}},
      {720, 348, 1280, 960, {176, 132, 928, 696}},
      {720, 400, 1280, 960, {106, 80, 1067, 800}},
      {1024, 768, 1280, 960, {128, 96, 1024, 768}},
      // Not 4:3: letterboxed left and right, or above and below.
      {640, 480, 1000, 500, {180, 10, 640, 480}},
      {720, 400, 1000, 500, {233, 50, 533, 400}},
      {640, 480, 800, 1000, {80, 260, 640, 480}},
      // No whole factor fits: the largest 4:3 box.
      {640, 480, 400, 300, {0, 0, 400, 300}},
      {1024, 768, 900, 500, {116, 0, 667, 500}},
      {640, 480, 0, 300, {}},
      {0, 480, 640, 480, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.sourceWidth, c.sourceHeight, c.areaWidth, c.areaHeight), c.expected)
        << c.sourceWidth << "x" << c.sourceHeight << " in " << c.areaWidth << "x" << c.areaHeight;
  }
}

// Sizes stay exactly 4:3, so a height of 700 drops to 699 = 3 * 233 with a width of 932 = 4 * 233.
// The last case shows the lower limit: 160 x 120 is returned even though the available space is
// smaller.
TEST(Scaling, DefaultWindowIsTheLargest4To3UpToTwice640x480) {
  EXPECT_EQ(DefaultWindowSize(1920, 1040), (WindowSize{1280, 960}));
  EXPECT_EQ(DefaultWindowSize(1280, 984), (WindowSize{1280, 960}));
  EXPECT_EQ(DefaultWindowSize(1366, 700), (WindowSize{932, 699}));
  EXPECT_EQ(DefaultWindowSize(1000, 1400), (WindowSize{1000, 750}));
  EXPECT_EQ(DefaultWindowSize(100, 50), (WindowSize{160, 120}));
}

TEST(Scaling, AxisFiltersCoverEachTargetPixelWithItsShareOfTheSource) {
  // The pairs mix whole and uneven enlarging, shrinking, an unchanged size and tiny sizes, where
  // rounding weighs most.
  const int pairs[][2] = {{640, 1280}, {640, 1067}, {720, 533}, {200, 800}, {1024, 320},
                          {350, 700},  {3, 7},      {7, 3},     {1, 5},     {480, 480}};
  for (const auto& pair : pairs) {
    const int source = pair[0];
    const int target = pair[1];
    SCOPED_TRACE(std::to_string(source) + " to " + std::to_string(target));
    const AxisFilter f = MakeAxisFilter(source, target);
    // The taps of target pixel i run from begin[i] up to but not including begin[i + 1], hence one
    // entry more than there are target pixels.
    ASSERT_EQ(f.begin.size(), static_cast<std::size_t>(target) + 1);
    std::vector<int64_t> perSource(static_cast<std::size_t>(source), 0);
    int previousLast = 0;
    for (int i = 0; i < target; ++i) {
      const int first = f.begin[static_cast<std::size_t>(i)];
      const int last = f.begin[static_cast<std::size_t>(i) + 1];
      // A pixel without taps would have no colour, and the lookups of its first and last tap below
      // would be wrong.
      ASSERT_LT(first, last);
      int sum = 0;
      for (int t = first; t < last; ++t) {
        const ScaleTap& tap = f.taps[static_cast<std::size_t>(t)];
        if (t > first) {
          EXPECT_EQ(tap.source, f.taps[static_cast<std::size_t>(t) - 1].source + 1);
        }
        sum += tap.weight;
        perSource[static_cast<std::size_t>(tap.source)] += tap.weight;
      }
      // Weights that add up to one keep a flat area at its exact colour; a sum that is off by a
      // little would darken or brighten it.
      EXPECT_EQ(sum, kScaleWeightOne);
      const int firstSource = f.taps[static_cast<std::size_t>(first)].source;
      // Equality is allowed because neighbouring target pixels may share the source pixel at their
      // seam.
      EXPECT_GE(firstSource, previousLast) << "target pixels walk forward";
      previousLast = f.taps[static_cast<std::size_t>(last) - 1].source;
      // Enlarging, a target pixel never mixes more than the two pixels of a seam.
      if (target >= source) {
        EXPECT_LE(last - first, 2);
      }
      // With a whole factor each seam falls between two target pixels, so nothing is blended: from
      // 200 to 800, every source pixel fills four targets alone.
      if (target % source == 0) {
        EXPECT_EQ(last - first, 1);
      }
    }
    // Every source pixel gets its area's share of the target, up to rounding at its seams.
    for (int s = 0; s < source; ++s) {
      const double expected = static_cast<double>(target) * kScaleWeightOne / source;
      EXPECT_NEAR(static_cast<double>(perSource[static_cast<std::size_t>(s)]), expected, 2.0);
    }
  }
  // Each target pixel spans 2/3 of a source pixel. The first and last lie inside one source pixel,
  // while the middle one spans 2/3 to 4/3 and takes half from each: 1 + 2 + 1 taps, the halves
  // being 512 of 1024.
  const AxisFilter blend = MakeAxisFilter(2, 3);
  ASSERT_EQ(blend.taps.size(), 4u);
  EXPECT_EQ(blend.taps[1].weight, 512);
  EXPECT_EQ(blend.taps[2].weight, 512);
}

TEST(Scaling, TwoHundredLinesBecomeWholeLineGroupsWithoutBlending) {
  // Alternating white and black lines: any uneven doubling or vertical blending would show.
  const RgbImage image =
      MakeImage(640, 200, [](int, int y) { return y % 2 == 0 ? 0xFFFFFFu : 0x000000u; });
  const Scaled s = Scale(image, 1280, 960);
  const PictureRect r = s.plan.rect;
  ASSERT_EQ(r, (PictureRect{106, 80, 1067, 800}));
  for (int y = 0; y < 960; ++y) {
    const bool inside = y >= r.y && y < r.y + r.height;
    const uint32_t line = inside && ((y - r.y) / 4) % 2 == 0 ? 0xFFFFFFu : 0u;
    // The columns straddle both picture edges, where a placement wrong by one pixel would show,
    // and include the outermost columns of the area.
    for (int x : {0, r.x - 1, r.x, r.x + r.width / 2, r.x + r.width - 1, r.x + r.width, 1279}) {
      const bool inPicture = inside && x >= r.x && x < r.x + r.width;
      ASSERT_EQ(s.At(x, y), inPicture ? line : 0u) << x << "," << y;
    }
  }
}

TEST(Scaling, AThinLineStaysCrispWhenStretchedByAnUnevenFactor) {
  // One white column of a black 640 x 350 picture, 640 to 933 pixels wide: a run of
  // full white with at most one blended pixel on each side.
  const RgbImage image =
      MakeImage(640, 350, [](int x, int) { return x == 300 ? 0xFFFFFFu : 0x000000u; });
  const Scaled s = Scale(image, 1280, 960);
  const PictureRect r = s.plan.rect;
  ASSERT_EQ(r.width, 933);
  int lit = 0;
  int blended = 0;
  int brightness = 0;
  for (int x = r.x; x < r.x + r.width; ++x) {
    // The picture is black and white, so red stands for all channels; the top byte is zero and
    // needs no mask.
    const auto red = static_cast<int>(s.At(x, r.y + 10) >> 16);
    if (red != 0) ++lit;
    if (red != 0 && red != 0xFF) ++blended;
    brightness += red;
  }
  EXPECT_LE(blended, 2);
  EXPECT_LE(lit, 3);
  // One source column covers 933 / 640 = 1.46 target pixels, so its brightness must add up to
  // about 372 however it is split among them.
  EXPECT_NEAR(brightness, 255.0 * 933 / 640, 2.0);
}

TEST(Scaling, WholeFactorsCopyPixelsExactly) {
  const RgbImage image = MakeImage(640, 480, [](int x, int y) {
    // Each channel follows a different function of x and y, so swapped channels or a shifted row
    // or column change the value.
    return static_cast<uint32_t>((x * 7 + y * 13) & 0xFF) << 16 |
           static_cast<uint32_t>(x & 0xFF) << 8 | static_cast<uint32_t>(y & 0xFF);
  });
  auto source = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 3;
    return static_cast<uint32_t>(image.rgb[at]) << 16 |
           static_cast<uint32_t>(image.rgb[at + 1]) << 8 | image.rgb[at + 2];
  };
  // The 16 spare pixels per row give a pitch of 656; the loop at the end checks that columns 640
  // to 655 keep the sentinel.
  const Scaled same = Scale(image, 640, 480, 16);
  const Scaled twice = Scale(image, 1280, 960);
  for (int y = 0; y < 480; y += 7) {
    for (int x = 0; x < 640; x += 3) {
      ASSERT_EQ(same.At(x, y), source(x, y));
      ASSERT_EQ(twice.At(2 * x + 1, 2 * y + 1), source(x, y));
      ASSERT_EQ(twice.At(2 * x, 2 * y + 1), source(x, y));
    }
  }
  for (int y = 0; y < 480; ++y) {
    for (int x = 640; x < 656; ++x) ASSERT_EQ(same.At(x, y), kUntouched) << "beyond the row";
  }
}

TEST(Scaling, ShrinkingAveragesTheArea) {
  const RgbImage grey = MakeImage(1024, 768, [](int, int) { return 0x336699u; });
  const RgbImage checker =
      MakeImage(1024, 768, [](int x, int y) { return (x + y) % 2 == 0 ? 0xFFFFFFu : 0u; });
  const Scaled g = Scale(grey, 320, 240);
  const Scaled c = Scale(checker, 300, 240);
  ASSERT_EQ(g.plan.rect, (PictureRect{0, 0, 320, 240}));
  ASSERT_EQ(c.plan.rect, (PictureRect{0, 7, 300, 225}));
  for (int y = 0; y < 240; y += 5) {
    for (int x = 0; x < 320; x += 5) ASSERT_EQ(g.At(x, y), 0x336699u);
    for (int x = c.plan.rect.x; x < c.plan.rect.x + c.plan.rect.width; x += 5) {
      const int red = static_cast<int>(c.At(x, c.plan.rect.y + y % c.plan.rect.height) >> 16);
      // A target pixel covers about 3.4 source pixels each way, so the white share is near one
      // half but not exact.
      ASSERT_NEAR(red, 128, 16) << x << "," << y;
    }
  }
}

TEST(Scaling, FindsTheRegionInWhichTwoPicturesDiffer) {
  const RgbImage before = MakeImage(64, 40, [](int, int) { return 0x102030u; });
  RgbImage after = before;
  EXPECT_EQ(ChangedRegion(before, after), PictureRect{});
  auto poke = [&](int x, int y, int channel) {
    // Flipping the lowest bit of one channel is the smallest possible difference, and it must be
    // found in any of the three.
    after.rgb[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 3 +
              static_cast<std::size_t>(channel)] ^= 1;
  };
  poke(10, 7, 2);
  EXPECT_EQ(ChangedRegion(before, after), (PictureRect{10, 7, 1, 1}));
  poke(3, 30, 0);
  poke(63, 12, 1);
  EXPECT_EQ(ChangedRegion(before, after), (PictureRect{3, 7, 61, 24}));
  const RgbImage other = MakeImage(32, 40, [](int, int) { return 0u; });
  EXPECT_EQ(ChangedRegion(before, other), (PictureRect{0, 0, 32, 40})) << "another size";

  // A framebuffer of palette indices, one byte a pixel.
  std::vector<uint8_t> indices(20 * 10, 3);
  std::vector<uint8_t> changed = indices;
  EXPECT_EQ(ChangedRegion(indices.data(), changed.data(), 20, 10, 1), PictureRect{});
  changed[9 * 20 + 19] = 4;
  changed[4 * 20 + 0] = 4;
  EXPECT_EQ(ChangedRegion(indices.data(), changed.data(), 20, 10, 1), (PictureRect{0, 4, 20, 6}));
}

TEST(Scaling, RescalingTheChangedRegionGivesTheWholePictureScaledAnew) {
  struct Case {
    int sourceWidth, sourceHeight, areaWidth, areaHeight;
  };
  const Case cases[] = {{640, 480, 1280, 960},
                        {640, 350, 1280, 960},
                        {640, 200, 1000, 500},
                        {720, 400, 1280, 960},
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
        // Both pattern colours turn into 0xFF55AA, so every pixel of the bar really changes.
        after.rgb[at] = 0xFF;
        after.rgb[at + 1] = 0x55;
      }
    }
    Scaled updated = Scale(before, c.areaWidth, c.areaHeight);
    const Scaled fresh = Scale(after, c.areaWidth, c.areaHeight);
    const PictureRect changed = ChangedRegion(before, after);
    // The target must take in each pixel that blends in a changed source pixel, even at a seam;
    // one left out would keep its old mix and fail the final comparison.
    const PictureRect target = TargetOfSourceRegion(updated.plan, changed);
    ASSERT_GT(target.width, 0);
    // At 640 x 480 doubled, the bar of 5 x 9 covers about 10 x 18 = 180 pixels, far below the
    // limit of 61440.
    EXPECT_LT(static_cast<int64_t>(target.width) * target.height,
              static_cast<int64_t>(updated.plan.rect.width) * updated.plan.rect.height / 20)
        << "only a small part is scaled again";
    ScalePictureRegion(updated.plan, after, target, updated.pixels.data(), updated.pitch);
    // The whole buffers are compared, margins included, so a write outside the region that alters
    // a pixel fails as well.
    ASSERT_EQ(updated.pixels, fresh.pixels);
  }
}

}  // namespace
}  // namespace kv::test
