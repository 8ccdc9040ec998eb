// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "graphics/ellipse_points.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace kv {
namespace {

// Arcs this small are kept (a face's mouth has radii of a few dozen pixels);
// a bigger one is worked out at every call, as is everything past the count.
constexpr int kLargestKeptRadius = 512;
constexpr std::size_t kMostKeptArcs = 32;

// The angle of an outline point in degrees 0..360, measured on the ellipse's own
// parameter, counter-clockwise from the positive x axis with y pointing up.
double ParameterAngle(const PointOffset& o, int rx, int ry) {
  const double ux = rx == 0 ? 0.0 : static_cast<double>(o.dx) / rx;
  const double uy = ry == 0 ? 0.0 : static_cast<double>(-o.dy) / ry;
  double degrees = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
  if (degrees < 0) degrees += 360.0;
  return degrees;
}

bool InArc(double angle, int start, int end) {
  if (end - start >= 360) return true;
  double s = std::fmod(static_cast<double>(start), 360.0);
  if (s < 0) s += 360.0;
  double e = s + static_cast<double>(end - start);
  if (e < s) e += 360.0;
  constexpr double kSlack = 1e-9;
  if (angle + kSlack >= s && angle - kSlack <= e) return true;
  // The arc may run past 360.
  return angle + 360.0 + kSlack >= s && angle + 360.0 - kSlack <= e;
}

void WorkOutArc(int rx, int ry, int start, int end, std::vector<PointOffset>& out) {
  out = EllipseOutline(rx, ry);
  if (end - start >= 360) return;
  out.clear();
  for (const PointOffset& o : EllipseOutline(rx, ry)) {
    if (InArc(ParameterAngle(o, rx, ry), start, end)) out.push_back(o);
  }
}

}  // namespace

std::vector<PointOffset> EllipseOutline(int rx, int ry) {
  std::vector<PointOffset> points;
  auto add4 = [&points](int x, int y) {
    points.push_back({x, y});
    points.push_back({-x, y});
    points.push_back({x, -y});
    points.push_back({-x, -y});
  };
  if (rx == 0 || ry == 0) {
    for (int x = 0; x <= rx; ++x) add4(x, 0);
    for (int y = 0; y <= ry; ++y) add4(0, y);
    return points;
  }
  const int64_t a2 = static_cast<int64_t>(rx) * rx;
  const int64_t b2 = static_cast<int64_t>(ry) * ry;
  int64_t x = 0;
  int64_t y = ry;
  // Region 1: slope above -1.
  int64_t d1 = 4 * b2 - 4 * a2 * ry + a2;
  while (b2 * x < a2 * y) {
    add4(static_cast<int>(x), static_cast<int>(y));
    if (d1 < 0) {
      d1 += 4 * b2 * (2 * x + 3);
    } else {
      d1 += 4 * b2 * (2 * x + 3) + 4 * a2 * (-2 * y + 2);
      --y;
    }
    ++x;
  }
  // Region 2: slope below -1.
  int64_t d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    add4(static_cast<int>(x), static_cast<int>(y));
    if (d2 > 0) {
      d2 += 4 * a2 * (-2 * y + 3);
    } else {
      d2 += 4 * b2 * (2 * x + 2) + 4 * a2 * (-2 * y + 3);
      ++x;
    }
    --y;
  }
  return points;
}

const std::vector<PointOffset>& EllipsePointCache::Arc(int rx, int ry, int startAngle,
                                                       int endAngle) {
  std::vector<PointOffset>().swap(uncached_);
  for (const Entry& e : arcs_) {
    if (e.rx == rx && e.ry == ry && e.startAngle == startAngle && e.endAngle == endAngle)
      return e.points;
  }
  const bool keep =
      rx <= kLargestKeptRadius && ry <= kLargestKeptRadius && arcs_.size() < kMostKeptArcs;
  std::vector<PointOffset>& out =
      keep ? arcs_.emplace_back(Entry{rx, ry, startAngle, endAngle, {}}).points : uncached_;
  WorkOutArc(rx, ry, startAngle, endAngle, out);
  return out;
}

}  // namespace kv
