// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "picture/scaling.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace kv {
namespace {

// The 4:3 width of a height, to the nearest pixel (4h/3 is never an exact half).
int AspectWidth(int height) {
  // Adding 1 before dividing by 3 rounds to nearest: height 100 gives 401 / 3 = 133, height 101
  // gives 405 / 3 = 135.
  return (4 * height + 1) / 3;
}

// Horizontally resampled source rows, each channel in parts of kScaleWeightOne,
// for the target columns [first, first + count) of the picture.
struct RowCache {
  int first = 0;
  int count = 0;
  // No source row is numbered -1, so both slots start out empty. Two slots are enough because rows
  // are asked for in ascending order, and when enlarging a target row covers at most two of them.
  std::array<int, 2> sourceRow{-1, -1};
  std::array<std::vector<uint32_t>, 2> values;
  int nextSlot = 0;
  std::vector<uint8_t> scratch;  // one source row as RGB, where the source is not
};

// The rows of an RGB image, as they are.
struct RgbRows {
  const RgbImage& image;
  // The pointer leads into the image itself and scratch stays untouched. As in PaletteRows, the
  // caller indexes it by absolute source column.
  const uint8_t* Row(int y, int /*fromX*/, int /*toX*/, std::vector<uint8_t>& /*scratch*/) const {
    return image.rgb.data() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3;
  }
};

// The rows of a palette framebuffer, turned into RGB one at a time, only as far
// as the columns [fromX, toX] that the scaled pixels read.
struct PaletteRows {
  const PaletteFrame& frame;
  // The result points into scratch and holds only until the next call with the same scratch. Bytes
  // outside [fromX, toX] are not set by this call and must not be read.
  const uint8_t* Row(int y, int fromX, int toX, std::vector<uint8_t>& scratch) const {
    const auto width = static_cast<std::size_t>(frame.width);
    // Sized for a full row although only a part is filled, so that column x stays at byte 3 * x.
    scratch.resize(width * 3);
    const uint8_t* indices = frame.pixels + static_cast<std::size_t>(y) * width;
    for (auto x = static_cast<std::size_t>(fromX); x <= static_cast<std::size_t>(toX); ++x) {
      int index = indices[x];
      if (frame.twoColours && index != 0) index = 15;
      const uint32_t rgb = PaletteRgb(index);
      scratch[3 * x] = static_cast<uint8_t>(rgb >> 16);
      scratch[3 * x + 1] = static_cast<uint8_t>(rgb >> 8);
      scratch[3 * x + 2] = static_cast<uint8_t>(rgb);
    }
    return scratch.data();
  }
};

// Fills values with one weighted sum per channel and target column, left undivided so that
// rounding happens once, in Pack. A sum reaches at most 255 * 1024 = 261120, which fits 32 bits.
// cache.count must be above zero, or the taps looked up for fromX and toX do not belong to the
// block.
template <typename Rows>
void ResampleRow(const ScalePlan& plan, const Rows& rows, int sourceRow, RowCache& cache,
                 std::vector<uint32_t>& values) {
  const AxisFilter& h = plan.horizontal;
  values.resize(static_cast<std::size_t>(cache.count) * 3);
  const auto tapAt = [&h](int target) {
    return static_cast<std::size_t>(h.begin[static_cast<std::size_t>(target)]);
  };
  // Taps are stored in ascending source order, so the first tap of the first column and the last
  // tap of the last one bound everything read. begin has one entry past the last target, which
  // keeps first + count a valid index.
  const int fromX = h.taps[tapAt(cache.first)].source;
  const int toX = h.taps[tapAt(cache.first + cache.count) - 1].source;
  const uint8_t* row = rows.Row(sourceRow, fromX, toX, cache.scratch);
  for (int i = 0; i < cache.count; ++i) {
    const auto x = static_cast<std::size_t>(cache.first + i);
    uint32_t r = 0;
    uint32_t g = 0;
    uint32_t b = 0;
    for (int t = h.begin[x]; t < h.begin[x + 1]; ++t) {
      const ScaleTap& tap = h.taps[static_cast<std::size_t>(t)];
      const uint8_t* px = row + static_cast<std::size_t>(tap.source) * 3;
      const auto w = static_cast<uint32_t>(tap.weight);
      r += px[0] * w;
      g += px[1] * w;
      b += px[2] * w;
    }
    const std::size_t at = static_cast<std::size_t>(i) * 3;
    values[at] = r;
    values[at + 1] = g;
    values[at + 2] = b;
  }
}

// Gives the resampled source row, computing it only when neither slot holds it. The reference
// stays good until its slot is refilled, so ScaleBlock finishes with one row before it asks for
// the next.
template <typename Rows>
const std::vector<uint32_t>& CachedRow(const ScalePlan& plan, const Rows& rows, int sourceRow,
                                       RowCache& cache) {
  for (std::size_t slot = 0; slot < 2; ++slot) {
    if (cache.sourceRow[slot] == sourceRow) return cache.values[slot];
  }
  // The slots are filled in turn, so the one overwritten is the one loaded longer ago. The row
  // that two neighbouring target rows share is thereby still there for the second.
  const auto slot = static_cast<std::size_t>(cache.nextSlot);
  cache.nextSlot ^= 1;
  cache.sourceRow[slot] = sourceRow;
  ResampleRow(plan, rows, sourceRow, cache, cache.values[slot]);
  return cache.values[slot];
}

// Divides sums scaled by one back to bytes, rounding halves up: with one = 1024 a sum of 1536
// becomes 2048 / 1024 = 2. Weights that add up to exactly one keep a channel at 255 or less; a
// larger sum would spill into the neighbouring channel.
uint32_t Pack(uint64_t r, uint64_t g, uint64_t b, uint64_t one) {
  const uint64_t half = one / 2;
  return static_cast<uint32_t>(((r + half) / one) << 16 | ((g + half) / one) << 8 |
                               ((b + half) / one));
}

// The first and one past the last target pixel whose taps reach [from, to] of the source.
std::pair<int, int> TargetSpan(const AxisFilter& f, int from, int to) {
  // An empty filter holds a single begin entry and so counts zero targets, which makes both loops
  // stop at once.
  const int targets = static_cast<int>(f.begin.size()) - 1;
  // The start is found by each target's last tap and the end by its first, so pixels that only
  // partly reach the region are included. With 2 source pixels on 3 targets, source pixel 1 gives
  // [1, 3), as target 1 blends both source pixels.
  int first = 0;
  while (first < targets &&
         f.taps[static_cast<std::size_t>(f.begin[static_cast<std::size_t>(first) + 1] - 1)].source <
             from) {
    ++first;
  }
  int last = first;
  while (last < targets &&
         f.taps[static_cast<std::size_t>(f.begin[static_cast<std::size_t>(last)])].source <= to) {
    ++last;
  }
  return {first, last};
}

// Writes the picture's pixels [x0, x1) x [y0, y1), in picture coordinates.
template <typename Rows>
void ScaleBlock(const ScalePlan& plan, const Rows& image, int x0, int x1, int y0, int y1,
                uint32_t* out, int pitch) {
  // A negative count would turn into a huge size in the vectors below. ScaleRegion relies on this
  // for a target that misses the picture.
  if (x0 >= x1 || y0 >= y1) return;
  const PictureRect& rect = plan.rect;
  // The pointer already stands at picture column x0, so index i in a row matches entry i of the
  // cached values.
  auto outRow = [&](int y) {
    return out + static_cast<std::ptrdiff_t>(rect.y + y) * pitch + rect.x + x0;
  };
  RowCache cache;
  cache.first = x0;
  cache.count = x1 - x0;
  std::vector<uint64_t> sums(static_cast<std::size_t>(cache.count) * 3);
  int previousSingleSource = -1;  // the source row the previous target row copied alone
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = outRow(y);
    const auto vy = static_cast<std::size_t>(y);
    const int first = plan.vertical.begin[vy];
    const int last = plan.vertical.begin[vy + 1];
    // A lone tap carries the full weight of 1024, so the vertical multiplication is left out and
    // Pack divides by kScaleWeightOne only once.
    if (last - first == 1) {
      const int source = plan.vertical.taps[static_cast<std::size_t>(first)].source;
      // The row above was made from this same source row alone, so its finished pixels are copied.
      // At 200 source rows on 400 target rows every second row comes from here. The first row of a
      // block never does, because previousSingleSource starts at -1.
      if (source == previousSingleSource) {
        std::memcpy(row, outRow(y - 1), static_cast<std::size_t>(cache.count) * 4);
        continue;
      }
      const std::vector<uint32_t>& values = CachedRow(plan, image, source, cache);
      for (int i = 0; i < cache.count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 3;
        row[i] = Pack(values[at], values[at + 1], values[at + 2], kScaleWeightOne);
      }
      previousSingleSource = source;
      continue;
    }
    // The row just being written is a blend, so the next row must not copy it even if it has the
    // earlier single source.
    previousSingleSource = -1;
    std::fill(sums.begin(), sums.end(), 0);
    for (int t = first; t < last; ++t) {
      const ScaleTap& tap = plan.vertical.taps[static_cast<std::size_t>(t)];
      const std::vector<uint32_t>& values = CachedRow(plan, image, tap.source, cache);
      for (std::size_t i = 0; i < sums.size(); ++i) {
        sums[i] += static_cast<uint64_t>(values[i]) * static_cast<uint64_t>(tap.weight);
      }
    }
    // Horizontal and vertical weights have been multiplied, so full weight is now 1024 * 1024 =
    // 1048576.
    constexpr uint64_t kOne = static_cast<uint64_t>(kScaleWeightOne) * kScaleWeightOne;
    for (int i = 0; i < cache.count; ++i) {
      const std::size_t at = static_cast<std::size_t>(i) * 3;
      row[i] = Pack(sums[at], sums[at + 1], sums[at + 2], kOne);
    }
  }
}

template <typename Rows>
void ScaleWhole(const ScalePlan& plan, const Rows& image, uint32_t* out, int pitch) {
  const PictureRect& rect = plan.rect;
  const auto rowPixels = static_cast<std::size_t>(plan.areaWidth);
  for (int y = 0; y < plan.areaHeight; ++y) {
    uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
    // Only the bars are blackened here; ScaleBlock then writes each pixel of the rectangle. With
    // an empty rectangle all rows take this branch and ScaleBlock returns at once. Pixels between
    // areaWidth and pitch are left alone.
    if (y < rect.y || y >= rect.y + rect.height) {
      std::fill(row, row + rowPixels, 0u);
      continue;
    }
    std::fill(row, row + rect.x, 0u);
    std::fill(row + rect.x + rect.width, row + rowPixels, 0u);
  }
  ScaleBlock(plan, image, 0, rect.width, 0, rect.height, out, pitch);
}

template <typename Rows>
void ScaleRegion(const ScalePlan& plan, const Rows& image, const PictureRect& target, uint32_t* out,
                 int pitch) {
  const PictureRect& rect = plan.rect;
  // target is in area coordinates and ScaleBlock wants picture coordinates, so the overlap is
  // taken first and the origin subtracted. With rect.x = 240, a target at x 300 of width 50
  // becomes columns 60 to 110, the end excluded.
  const int x0 = std::max(target.x, rect.x) - rect.x;
  const int y0 = std::max(target.y, rect.y) - rect.y;
  const int x1 = std::min(target.x + target.width, rect.x + rect.width) - rect.x;
  const int y1 = std::min(target.y + target.height, rect.y + rect.height) - rect.y;
  ScaleBlock(plan, image, x0, x1, y0, y1, out, pitch);
}

}  // namespace

PictureRect FitPicture(int sourceWidth, int sourceHeight, int areaWidth, int areaHeight) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  PictureRect rect;
  // The tighter side decides: an area of 1920 x 1080 allows a height of min(1080, 1440) = 1080,
  // hence a width of 1440 and x = 240.
  rect.height = std::min(areaHeight, areaWidth * 3 / 4);
  rect.width = std::min(areaWidth, AspectWidth(rect.height));
  // An area one pixel wide comes to height 0 and ends as an empty rectangle.
  if (rect.width <= 0 || rect.height <= 0) return {};
  rect.x = (areaWidth - rect.width) / 2;
  rect.y = (areaHeight - rect.height) / 2;
  return rect;
}

WindowSize DefaultWindowSize(int usableWidth, int usableHeight) {
  const int roomWidth = usableWidth * kDefaultWindowShare / 100;
  const int roomHeight = usableHeight * kDefaultWindowShare / 100;
  int height = std::min(roomHeight, roomWidth * 3 / 4);
  // A height divisible by 3 makes the width exactly 4/3 of it: a usable 1920 x 1040 leaves 1632 x
  // 884, so the height drops to 882 and the width is 1176. The minimum of 120 is divisible by 3
  // too, and it applies even where the desktop is smaller.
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
  // The products of pixel numbers and sizes below are formed in 64 bits, as they could overflow an
  // int.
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
      // Each weight is the difference of two rounded running totals. Three source pixels on one
      // target give totals 341, 683 and 1024, so weights 341, 342 and 341; rounded one by one they
      // would add up to 1023 and darken the picture.
      const int64_t weightUpTo = (covered * kScaleWeightOne + s64 / 2) / s64;
      const auto weight = static_cast<int>(weightUpTo - weightSoFar);
      weightSoFar = weightUpTo;
      // A share too small for one part gets no tap. The sum does not suffer, because the running
      // total passes the remainder on to later taps.
      if (weight > 0) filter.taps.push_back(ScaleTap{static_cast<int>(s), weight});
    }
  }
  // The closing entry lets begin[i + 1] work for the last target as well.
  filter.begin.push_back(static_cast<int>(filter.taps.size()));
  return filter;
}

ScalePlan MakeScalePlan(int sourceWidth, int sourceHeight, int areaWidth, int areaHeight) {
  ScalePlan plan;
  plan.sourceWidth = sourceWidth;
  plan.sourceHeight = sourceHeight;
  plan.areaWidth = areaWidth;
  plan.areaHeight = areaHeight;
  // The rectangle comes first because its size is the target of both filters; when it is empty
  // they are too.
  plan.rect = FitPicture(sourceWidth, sourceHeight, areaWidth, areaHeight);
  plan.horizontal = MakeAxisFilter(sourceWidth, plan.rect.width);
  plan.vertical = MakeAxisFilter(sourceHeight, plan.rect.height);
  return plan;
}

bool PlanMatches(const ScalePlan& plan, int sourceWidth, int sourceHeight, int areaWidth,
                 int areaHeight) {
  // The rest of a plan is computed from these four numbers alone, so equal numbers mean that the
  // plan can be used again.
  return plan.sourceWidth == sourceWidth && plan.sourceHeight == sourceHeight &&
         plan.areaWidth == areaWidth && plan.areaHeight == areaHeight;
}

PictureRect TargetOfSourceRegion(const ScalePlan& plan, const PictureRect& source) {
  if (source.width <= 0 || source.height <= 0 || plan.rect.width <= 0) return {};
  // TargetSpan takes the last source pixel inclusively, hence the - 1, but returns an end that is
  // excluded.
  const auto [x0, x1] = TargetSpan(plan.horizontal, source.x, source.x + source.width - 1);
  const auto [y0, y1] = TargetSpan(plan.vertical, source.y, source.y + source.height - 1);
  if (x0 >= x1 || y0 >= y1) return {};
  // Moved by the rectangle's origin into area coordinates, the form ScalePictureRegion expects for
  // its target.
  return PictureRect{plan.rect.x + x0, plan.rect.y + y0, x1 - x0, y1 - y0};
}

void ScalePicture(const ScalePlan& plan, const RgbImage& image, uint32_t* out, int pitch) {
  ScaleWhole(plan, RgbRows{image}, out, pitch);
}

void ScalePicture(const ScalePlan& plan, const PaletteFrame& frame, uint32_t* out, int pitch) {
  ScaleWhole(plan, PaletteRows{frame}, out, pitch);
}

// out points at the top left pixel of the whole area, not of target; the position inside it is
// worked out from plan.rect.
void ScalePictureRegion(const ScalePlan& plan, const RgbImage& image, const PictureRect& target,
                        uint32_t* out, int pitch) {
  ScaleRegion(plan, RgbRows{image}, target, out, pitch);
}

void ScalePictureRegion(const ScalePlan& plan, const PaletteFrame& frame, const PictureRect& target,
                        uint32_t* out, int pitch) {
  ScaleRegion(plan, PaletteRows{frame}, target, out, pitch);
}

PictureRect ChangedRegion(const RgbImage& before, const RgbImage& after) {
  // Pictures of different sizes cannot be compared byte by byte without reading past the shorter
  // one, so all of the new picture counts as changed.
  if (before.width != after.width || before.height != after.height ||
      before.rgb.size() != after.rgb.size()) {
    return PictureRect{0, 0, after.width, after.height};
  }
  return ChangedRegion(before.rgb.data(), after.rgb.data(), after.width, after.height, 3);
}

// Whole rows are compared from the top and from the bottom first, then the rows between are
// searched for the outermost differing columns. Both pictures must be stored without gaps between
// rows.
PictureRect ChangedRegion(const uint8_t* before, const uint8_t* after, int width, int height,
                          int bytesPerPixel) {
  const auto pixelBytes = static_cast<std::size_t>(bytesPerPixel);
  const auto rowBytes = static_cast<std::size_t>(width) * pixelBytes;
  auto rowOf = [&](const uint8_t* picture, int y) {
    return picture + static_cast<std::size_t>(y) * rowBytes;
  };
  auto differs = [&](const uint8_t* a, const uint8_t* b, int x) {
    const std::size_t at = static_cast<std::size_t>(x) * pixelBytes;
    return std::memcmp(a + at, b + at, pixelBytes) != 0;
  };
  int top = 0;
  while (top < height && std::memcmp(rowOf(before, top), rowOf(after, top), rowBytes) == 0) ++top;
  // This return also protects the next loop, which has no bound of its own and stops at row top at
  // the latest because that row differs.
  if (top == height) return {};
  int bottom = height - 1;
  while (std::memcmp(rowOf(before, bottom), rowOf(after, bottom), rowBytes) == 0) --bottom;
  // Starting values outside the picture make the first differing row set both edges.
  int left = width;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* a = rowOf(before, y);
    const uint8_t* b = rowOf(after, y);
    // Only columns left of the best edge so far can still widen the region: once left is 10, later
    // rows are searched in columns 0 to 9. The search from the right is limited by right in the
    // same way.
    for (int x = 0; x < left; ++x) {
      if (differs(a, b, x)) {
        left = x;
        break;
      }
    }
    for (int x = width - 1; x > right; --x) {
      if (differs(a, b, x)) {
        right = x;
        break;
      }
    }
  }
  // right and bottom are the last differing column and row themselves, so each extent needs the +
  // 1.
  return PictureRect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace kv
