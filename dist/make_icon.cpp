// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Writes the program's icon (platform/program_icon.h) as a PNG with a
// transparent background, for the desktop's icon folders.
//   kvadrum_make_icon SIZE FILE.png

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "picture/program_icon.h"

namespace {

bool WriteRgbaPng(const std::string& path, const kv::RgbaImage& icon) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(icon.width),
               static_cast<png_uint_32>(icon.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < icon.height; ++y) {
    png_write_row(png, icon.rgba.data() +
                           static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.width) * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file.get()) == 0;
}

}  // namespace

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
  if (!WriteRgbaPng(argv[2], icon)) {
    std::fprintf(stderr, "kvadrum_make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
