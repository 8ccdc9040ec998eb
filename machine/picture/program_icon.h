// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The program's icon, a smiling face drawn with the program's own graphics
// kernel: installed as PNG files at build time and given to the window at run
// time, so that both are the same picture.

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, transparent outside the face
};

inline constexpr int kSmallestIcon = 16;
inline constexpr int kLargestIcon = 480;

// The icon at size x size pixels (kSmallestIcon..kLargestIcon); empty for
// another size or when the graphics kernel does not open.
RgbaImage DrawProgramIcon(int size);

// In the kvadrum_png library: the icon as a PNG file with its transparency,
// replaced whole; false when it did not reach the file in full.
bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace kv
