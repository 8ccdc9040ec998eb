// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Writes the program's icon (picture/program_icon.h) as a PNG with a
// transparent background, for the desktop's icon folders.
//   kvadrum_make_icon SIZE FILE.png

#include <cstdio>
#include <cstdlib>

#include "picture/program_icon.h"

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < kv::kSmallestIcon || size > kv::kLargestIcon) {
    std::fprintf(stderr, "usage: kvadrum_make_icon SIZE(16-480) FILE.png\n");
    return 2;
  }
  const kv::RgbaImage icon = kv::DrawProgramIcon(size);
  if (icon.width == 0) {
    std::fprintf(stderr, "kvadrum_make_icon: the graphics kernel did not open\n");
    return 1;
  }
  if (!kv::WritePng(argv[2], icon)) {
    std::fprintf(stderr, "kvadrum_make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
