// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include <png.h>

#include <cstdio>

#include "output/whole_file.h"
#include "picture/picture.h"

namespace kv {
namespace {

// A failed write is reported once by whoever asked for the picture; libpng's
// own lines on standard error would say it a second time.
extern "C" [[noreturn]] void StopWriting(png_structp png, png_const_charp /*message*/) {
  png_longjmp(png, 1);
}
extern "C" void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

}  // namespace

bool WritePng(std::FILE* file, const RgbImage& image) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &StopWriting, &IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.rgb.data() +
                           static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file) == 0 && std::ferror(file) == 0;
}

bool WritePng(const std::string& path, const RgbImage& image) {
  WholeFileError error;
  return WriteWholeFile(
      path, [&image](std::FILE* file) { return WritePng(file, image); }, error);
}

}  // namespace kv
