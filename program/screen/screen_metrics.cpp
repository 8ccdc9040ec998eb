// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "screen/screen_metrics.h"

namespace kv {

uint8_t ScreenClassFor(int maxX, int maxY) {
  uint8_t screenClass = 0;
  if (maxY < 300) {
    screenClass = 1;
  } else {
    screenClass = maxX < 710 ? 2 : 3;
  }
  if (maxY > 450) screenClass = 4;
  return screenClass;
}

}  // namespace kv
