// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include <png.h>

#include <cstdio>

#include "output/whole_file.h"
#include "picture/picture.h"
#include "picture/program_icon.h"

namespace kv {
namespace {

// A failed write is reported once by whoever asked for the picture; libpng's
// own lines on standard error would say it a second time.
extern "C" [[noreturn]] void StopWriting(png_structp png, png_const_charp /*message*/) {
  png_longjmp(png, 1);
}
extern "C" void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Rows of 8-bit channels, colourType PNG_COLOR_TYPE_RGB (3 bytes a pixel) or
// PNG_COLOR_TYPE_RGB_ALPHA (4).
bool WritePixelRows(std::FILE* file, int width, int height, int colourType, const uint8_t* rows) {
  const std::size_t rowBytes =
      static_cast<std::size_t>(width) * (colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3);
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
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, rows + static_cast<std::size_t>(y) * rowBytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file) == 0 && std::ferror(file) == 0;
}

}  // namespace

bool WritePng(std::FILE* file, const RgbImage& image) {
  return WritePixelRows(file, image.width, image.height, PNG_COLOR_TYPE_RGB, image.rgb.data());
}

bool WritePng(const std::string& path, const RgbImage& image) {
  WholeFileError error;
  return WriteWholeFile(
      path, [&image](std::FILE* file) { return WritePng(file, image); }, error);
}

bool WritePng(const std::string& path, const RgbaImage& image) {
  WholeFileError error;
  return WriteWholeFile(
      path,
      [&image](std::FILE* file) {
        return WritePixelRows(file, image.width, image.height, PNG_COLOR_TYPE_RGB_ALPHA,
                              image.rgba.data());
      },
      error);
}

}  // namespace kv
