// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// How the window shows the display's picture: every screen of every mode fills
// the largest 4:3 rectangle of the window, centred and letterboxed, with sharp
// pixels. Each axis is resampled by area, which is exactly the largest whole
// nearest-neighbour factor followed by one area-weighted step to the final size:
// pixels keep their hard edges, only the seams between them are blended, a
// whole factor is an exact copy, and a one-pixel line keeps its full weight at
// any factor. No windowing library here: the window backend hands in its pixels.

#include <cstdint>
#include <vector>

#include "picture/picture.h"

namespace kv {

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Where a picture of source pixels lies in an area: the largest 4:3 rectangle,
// centred, the same for every source size. Empty when there is nothing to show.
PictureRect FitPicture(int sourceWidth, int sourceHeight, int areaWidth, int areaHeight);

// The share of the desktop's usable width and height that the default window takes.
inline constexpr int kDefaultWindowShare = 85;

// The window the program opens without --window: the largest 4:3 size inside
// kDefaultWindowShare per cent of the desktop's usable area, at least 160 x 120.
WindowSize DefaultWindowSize(int usableWidth, int usableHeight);

// Weights are parts of kScaleWeightOne.
inline constexpr int kScaleWeightOne = 1024;

struct ScaleTap {
  int source = 0;
  int weight = 0;
};

// For every target pixel of one axis the source pixels it covers and how much
// of it each covers; the taps of target i are taps[begin[i]] .. taps[begin[i + 1] - 1].
struct AxisFilter {
  std::vector<int> begin;
  std::vector<ScaleTap> taps;
};

AxisFilter MakeAxisFilter(int source, int target);

struct ScalePlan {
  int sourceWidth = 0;
  int sourceHeight = 0;
  int areaWidth = 0;
  int areaHeight = 0;
  PictureRect rect;
  AxisFilter horizontal;  // source width to rect.width
  AxisFilter vertical;    // source height to rect.height
};

ScalePlan MakeScalePlan(int sourceWidth, int sourceHeight, int areaWidth, int areaHeight);
bool PlanMatches(const ScalePlan& plan, int sourceWidth, int sourceHeight, int areaWidth,
                 int areaHeight);

// The graphics framebuffer as the scaler reads it, without an RGB copy: palette
// indices shown in PaletteRgb's colours, every index but 0 white in a mode of two
// colours (as RenderGraphics renders them).
struct PaletteFrame {
  const uint8_t* pixels = nullptr;  // width * height indices
  int width = 0;
  int height = 0;
  bool twoColours = false;
};

// Writes the whole area, pitch pixels a row: the picture as 0x00RRGGBB, black
// around it. The image must have the plan's source size.
void ScalePicture(const ScalePlan& plan, const RgbImage& image, uint32_t* out, int pitch);
void ScalePicture(const ScalePlan& plan, const PaletteFrame& frame, uint32_t* out, int pitch);

// The pixels of the area that a region of the source reaches (empty for an empty region).
PictureRect TargetOfSourceRegion(const ScalePlan& plan, const PictureRect& source);
// Writes only the area's pixels inside target, which lies inside plan.rect.
void ScalePictureRegion(const ScalePlan& plan, const RgbImage& image, const PictureRect& target,
                        uint32_t* out, int pitch);
void ScalePictureRegion(const ScalePlan& plan, const PaletteFrame& frame, const PictureRect& target,
                        uint32_t* out, int pitch);

// The smallest rectangle that holds every pixel in which two images of one size
// differ; empty when they are equal.
PictureRect ChangedRegion(const RgbImage& before, const RgbImage& after);
// The same for two pictures of width x height pixels of bytesPerPixel bytes each.
PictureRect ChangedRegion(const uint8_t* before, const uint8_t* after, int width, int height,
                          int bytesPerPixel);

}  // namespace kv
