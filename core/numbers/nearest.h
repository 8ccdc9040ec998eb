// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
#include <cfenv>
#include <cmath>

namespace kv {

// The integer nearest to v, an exact half going to the even integer.
inline int Nearest(double v) {
  const double r = std::nearbyint(v);  // the default rounding mode rounds halves to even
  return static_cast<int>(r);
}

}  // namespace kv
