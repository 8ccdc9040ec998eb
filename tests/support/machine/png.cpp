// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "support/machine/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace kv::test {

// Loads PNG files as plain RGB bytes and finds which palette colours a region shows. ReadPng has
// libpng reduce the picture to three 8-bit channels, and ReadShot builds the path for it.
// ColoursIn looks up the pixels of a rectangle in the palette, and CellColours turns text cells
// into such a rectangle.
bool ReadPng(const std::string& path, RgbImage& image) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // libpng reports an error by jumping back to this point, so it must be set before the reading
  // calls below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  png_set_strip_16(png);
  png_set_palette_to_rgb(png);
  png_set_strip_alpha(png);
  // Brings info up to date with the conversions requested above, so the colour type checked next
  // is that of the converted picture; greyscale is still refused there.
  png_read_update_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
  for (int y = 0; y < image.height; ++y) {
    png_read_row(png, image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

RgbImage ReadShot(const std::string& shotsDir, const std::string& name) {
  RgbImage image;
  // A failure among the rows leaves the image already sized, so a fresh empty one is returned.
  if (!ReadPng(shotsDir + "/" + name + ".png", image)) return {};
  return image;
}

std::set<int> ColoursIn(const RgbImage& image, int x1, int y1, int x2, int y2) {
  std::set<int> colours;
  // The corners are inclusive and cut to the picture; a rectangle wholly outside gives an empty
  // set.
  for (int y = std::max(y1, 0); y <= y2 && y < image.height; ++y) {
    for (int x = std::max(x1, 0); x <= x2 && x < image.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
      const uint32_t rgb =
          uint32_t{image.rgb[at]} << 16 | uint32_t{image.rgb[at + 1]} << 8 | image.rgb[at + 2];
      int colour = -1;
      for (int i = 0; i < 16 && colour < 0; ++i) {
        if (PaletteRgb(i) == rgb) colour = i;
      }
      colours.insert(colour);
    }
  }
  return colours;
}

std::set<int> CellColours(const RgbImage& image, int column, int row, int count) {
  // Cells count from 1, pixels from 0: column 3 starts at twice the cell width.
  const int left = (column - 1) * kTextCellWidth;
  const int top = (row - 1) * kTextCellHeight;
  return ColoursIn(image, left, top, left + count * kTextCellWidth - 1, top + kTextCellHeight - 1);
}

}  // namespace kv::test
