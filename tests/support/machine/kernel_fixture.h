// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A machine with the graphics kernel open on one adapter, for pixel tests.

#include <gtest/gtest.h>

#include "fonts/stroke_font.h"
#include "run/platform.h"

namespace kv::test {

struct OpenKernel {
  explicit OpenKernel(Adapter adapter = Adapter::Vga) {
    InitPlatform(platform, backend, adapter);
    for (int id = 0; id < kDriverCount; ++id) {
      RegisterDriverImage(platform, BuiltInDriverImage(static_cast<DriverId>(id)));
    }
    RegisterFontImage(platform, BuiltInFontImage());
    int driver = 0;
    int mode = 0;
    InitGraph(platform, driver, mode, "");
  }

  uint8_t At(int x, int y) const { return GetPixel(platform, x, y); }
  int Count(uint8_t colour) const {
    int n = 0;
    for (uint8_t c : platform.graphics.pixels) n += c == colour;
    return n;
  }

  NullBackend backend;
  Platform platform;
};

}  // namespace kv::test
