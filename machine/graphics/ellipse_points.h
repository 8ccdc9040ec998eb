// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The pixels of ellipse outlines and arcs, relative to the centre. An arc's
// pixels are the outline's pixels whose angle on the ellipse lies within it; the
// faces draw the same few arcs again and again, so arcs of a modest size are
// kept once worked out.

#include <cstddef>
#include <vector>

namespace kv {

struct PointOffset {
  int dx;
  int dy;
};

// The outline of an ellipse centred at the origin, every pixel once or more,
// from the midpoint algorithm over the first quadrant, mirrored.
std::vector<PointOffset> EllipseOutline(int rx, int ry);

// Angles in degrees counter-clockwise from the positive x axis, y up.
class EllipsePointCache {
 public:
  // The outline points from startAngle to endAngle (the whole outline for a span
  // of 360 or more), in the outline's order. Valid until the next call.
  const std::vector<PointOffset>& Arc(int rx, int ry, int startAngle, int endAngle);

 private:
  struct Entry {
    int rx, ry, startAngle, endAngle;
    std::vector<PointOffset> points;
  };
  std::vector<Entry> arcs_;
  std::vector<PointOffset> uncached_;
};

}  // namespace kv
