/*
 * Scales an RGB picture into a pixel area by averaging the source pixels each target pixel covers,
 * centred between black bars. MakeScalePlan works out the rectangle and one filter per axis;
 * PlanMatches tells whether a plan still suits the sizes, and ScalePicture applies it. Rows are
 * filtered horizontally first and then blended vertically, in integer sums that stay unrounded
 * until Pack. The latest two resampled rows are cached, since neighbouring output rows can share
 * source rows.
 */
#include "platform/scaling.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kv {
namespace {

// The 4:3 width of a height, to the nearest pixel (4h/3 is never an exact half).
int AspectWidth(int height) {
  // Adding 1 before dividing by 3 rounds to nearest: 200 gives 801 / 3 = 267 for 266.67, and 100
  // gives 401 / 3 = 133 for 133.33.
  return (4 * height + 1) / 3;
}

// Horizontally resampled source rows, each channel in parts of kScaleWeightOne.
struct RowCache {
  // -1 matches no source row, so both slots start empty. The cache lives for one ScalePicture call
  // and cannot serve rows of an earlier image.
  std::array<int, 2> sourceRow{-1, -1};
  std::array<std::vector<uint32_t>, 2> values;
  int nextSlot = 0;
};

// The weights of a pixel add up to kScaleWeightOne, so a channel reaches at most 255 *
// kScaleWeightOne, which has to fit 32 bits.
void ResampleRow(const ScalePlan& plan, const RgbImage& image, int sourceRow,
                 std::vector<uint32_t>& values) {
  const AxisFilter& h = plan.horizontal;
  values.resize(static_cast<std::size_t>(plan.rect.width) * 3);
  const uint8_t* row = image.rgb.data() + static_cast<std::size_t>(sourceRow) *
                                              static_cast<std::size_t>(image.width) * 3;
  for (int x = 0; x < plan.rect.width; ++x) {
    uint32_t r = 0;
    uint32_t g = 0;
    uint32_t b = 0;
    for (int t = h.begin[static_cast<std::size_t>(x)]; t < h.begin[static_cast<std::size_t>(x) + 1];
         ++t) {
      const ScaleTap& tap = h.taps[static_cast<std::size_t>(t)];
      const uint8_t* px = row + static_cast<std::size_t>(tap.source) * 3;
      const auto w = static_cast<uint32_t>(tap.weight);
      r += px[0] * w;
      g += px[1] * w;
      b += px[2] * w;
    }
    const std::size_t at = static_cast<std::size_t>(x) * 3;
    values[at] = r;
    values[at + 1] = g;
    values[at + 2] = b;
  }
}

const std::vector<uint32_t>& CachedRow(const ScalePlan& plan, const RgbImage& image, int sourceRow,
                                       RowCache& cache) {
  for (std::size_t slot = 0; slot < 2; ++slot) {
    if (cache.sourceRow[slot] == sourceRow) return cache.values[slot];
  }
  const auto slot = static_cast<std::size_t>(cache.nextSlot);
  // Misses fill the slots in turn, so the row resampled last survives the next miss. A returned
  // reference holds its row only until its slot is filled again.
  cache.nextSlot ^= 1;
  cache.sourceRow[slot] = sourceRow;
  ResampleRow(plan, image, sourceRow, cache.values[slot]);
  return cache.values[slot];
}

// Divides by the total weight `one`, rounding to nearest, and packs red into bits 16 to 23, green
// into 8 to 15 and blue into 0 to 7. With sums of at most 255 * one no channel spills into the
// next.
uint32_t Pack(uint64_t r, uint64_t g, uint64_t b, uint64_t one) {
  const uint64_t half = one / 2;
  return static_cast<uint32_t>(((r + half) / one) << 16 | ((g + half) / one) << 8 |
                               ((b + half) / one));
}

}  // namespace

PictureRect FitPicture(int sourceWidth, int sourceHeight, int areaWidth, int areaHeight) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  const int boxHeight = std::min(areaHeight, areaWidth * 3 / 4);
  // A whole multiple of the source height is preferred to filling the box. 200 rows in a 1280 x
  // 1000 area: the box is 960 high, the factor 4, the picture 1067 x 800 at (106, 100). A box
  // lower than the source is filled.
  const int factor = boxHeight / sourceHeight;
  PictureRect rect;
  rect.height = factor >= 1 ? factor * sourceHeight : boxHeight;
  rect.width = std::min(areaWidth, AspectWidth(rect.height));
  if (rect.width <= 0 || rect.height <= 0) return {};
  rect.x = (areaWidth - rect.width) / 2;
  rect.y = (areaHeight - rect.height) / 2;
  return rect;
}

WindowSize DefaultWindowSize(int roomWidth, int roomHeight) {
  int height = std::min({960, roomHeight, roomWidth * 3 / 4});
  // A height divisible by 3 makes the width exactly 4:3: room for 1366 x 700 gives 699, so 932 x
  // 699. The minimum of 120 holds even when the room is smaller.
  height = std::max(height - height % 3, 120);
  return WindowSize{height / 3 * 4, height};
}

// Target pixel i covers the source interval [i * source / target, (i + 1) * source / target);
// in units of 1 / target that is [i * source, (i + 1) * source), and source pixel s is
// [s * target, (s + 1) * target). Each tap weighs its share of the overlap; cumulative
// rounding keeps the sum of every pixel's weights at exactly kScaleWeightOne.
AxisFilter MakeAxisFilter(int source, int target) {
  AxisFilter filter;
  if (source <= 0 || target <= 0) {
    filter.begin.assign(1, 0);
    return filter;
  }
  filter.begin.reserve(static_cast<std::size_t>(target) + 1);
  const int64_t s64 = source;
  const int64_t t64 = target;
  for (int64_t i = 0; i < t64; ++i) {
    filter.begin.push_back(static_cast<int>(filter.taps.size()));
    const int64_t from = i * s64;
    const int64_t to = from + s64;
    int64_t covered = 0;
    int64_t weightSoFar = 0;
    for (int64_t s = from / t64; s * t64 < to; ++s) {
      const int64_t overlap = std::min(to, (s + 1) * t64) - std::max(from, s * t64);
      if (overlap <= 0) continue;
      covered += overlap;
      // Source 3, target 2: pixel 0 overlaps source pixel 0 by 2 and pixel 1 by 1, so the running
      // weight goes to two thirds, then to exactly kScaleWeightOne, as covered ends at s64.
      const int64_t weightUpTo = (covered * kScaleWeightOne + s64 / 2) / s64;
      const auto weight = static_cast<int>(weightUpTo - weightSoFar);
      weightSoFar = weightUpTo;
      if (weight > 0) filter.taps.push_back(ScaleTap{static_cast<int>(s), weight});
    }
  }
  // The closing entry lets the last pixel find its end at begin[x + 1], like the others.
  filter.begin.push_back(static_cast<int>(filter.taps.size()));
  return filter;
}

ScalePlan MakeScalePlan(int sourceWidth, int sourceHeight, int areaWidth, int areaHeight) {
  ScalePlan plan;
  plan.sourceWidth = sourceWidth;
  plan.sourceHeight = sourceHeight;
  plan.areaWidth = areaWidth;
  plan.areaHeight = areaHeight;
  plan.rect = FitPicture(sourceWidth, sourceHeight, areaWidth, areaHeight);
  plan.horizontal = MakeAxisFilter(sourceWidth, plan.rect.width);
  plan.vertical = MakeAxisFilter(sourceHeight, plan.rect.height);
  return plan;
}

bool PlanMatches(const ScalePlan& plan, int sourceWidth, int sourceHeight, int areaWidth,
                 int areaHeight) {
  return plan.sourceWidth == sourceWidth && plan.sourceHeight == sourceHeight &&
         plan.areaWidth == areaWidth && plan.areaHeight == areaHeight;
}

// The image must have the plan's source size. pitch counts pixels, not bytes, from one output row
// to the next.
void ScalePicture(const ScalePlan& plan, const RgbImage& image, uint32_t* out, int pitch) {
  const PictureRect& rect = plan.rect;
  const auto rowPixels = static_cast<std::size_t>(plan.areaWidth);
  auto outRow = [&](int y) { return out + static_cast<std::ptrdiff_t>(y) * pitch; };
  RowCache cache;
  std::vector<uint64_t> sums(static_cast<std::size_t>(rect.width) * 3);
  int previousSingleSource = -1;  // the source row the previous output row copied alone
  for (int y = 0; y < plan.areaHeight; ++y) {
    uint32_t* row = outRow(y);
    if (y < rect.y || y >= rect.y + rect.height) {
      std::fill(row, row + rowPixels, 0u);
      previousSingleSource = -1;
      continue;
    }
    std::fill(row, row + rect.x, 0u);
    std::fill(row + rect.x + rect.width, row + rowPixels, 0u);
    const auto vy = static_cast<std::size_t>(y - rect.y);
    const int first = plan.vertical.begin[vy];
    const int last = plan.vertical.begin[vy + 1];
    uint32_t* picture = row + rect.x;
    // A lone tap carries the full weight, so the vertical pass can be skipped and one division by
    // kScaleWeightOne is enough.
    if (last - first == 1) {
      const int source = plan.vertical.taps[static_cast<std::size_t>(first)].source;
      if (source == previousSingleSource) {
        // When enlarging, the finished row above is copied; previousSingleSource is set only while
        // that row shows this same source row alone.
        std::memcpy(picture, outRow(y - 1) + rect.x, static_cast<std::size_t>(rect.width) * 4);
        continue;
      }
      const std::vector<uint32_t>& values = CachedRow(plan, image, source, cache);
      for (int x = 0; x < rect.width; ++x) {
        const std::size_t at = static_cast<std::size_t>(x) * 3;
        picture[x] = Pack(values[at], values[at + 1], values[at + 2], kScaleWeightOne);
      }
      previousSingleSource = source;
      continue;
    }
    // Without this reset, a later row could copy a blended one.
    previousSingleSource = -1;
    std::fill(sums.begin(), sums.end(), 0);
    for (int t = first; t < last; ++t) {
      const ScaleTap& tap = plan.vertical.taps[static_cast<std::size_t>(t)];
      const std::vector<uint32_t>& values = CachedRow(plan, image, tap.source, cache);
      for (std::size_t i = 0; i < sums.size(); ++i) {
        sums[i] += static_cast<uint64_t>(values[i]) * static_cast<uint64_t>(tap.weight);
      }
    }
    // Both passes have multiplied by their weights, so the divisor is the square, hence the 64-bit
    // sums.
    constexpr uint64_t kOne = static_cast<uint64_t>(kScaleWeightOne) * kScaleWeightOne;
    for (int x = 0; x < rect.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(x) * 3;
      picture[x] = Pack(sums[at], sums[at + 1], sums[at + 2], kOne);
    }
  }
}

}  // namespace kv
