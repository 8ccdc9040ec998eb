// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "picture/program_icon.h"

#include <algorithm>

#include "picture/picture.h"
#include "run/platform.h"

namespace kv {
namespace {

// Draws the program's face with the graphics kernel on a platform of its own and returns it as
// RGBA pixels. DrawProgramIcon opens graphics, DrawFace paints into the top left size x size
// square, and WithTransparentMargin cuts that square out of the rendered picture and adds the
// alpha. Both steps take their measures from one Face, so the painted head and the opaque area
// share the same edge.
struct Face {
  int size = 0;
  int margin = 0;  // outside the head the icon is transparent
};

void DrawFace(Platform& p, const Face& face) {
  const int s = face.size;
  const int m = face.margin;
  SetFillStyle(p, kSolidFill, 14);
  Bar(p, m, m, s - 1 - m, s - 1 - m);
  SetColor(p, 6);
  // Nested one-pixel rectangles make the border, each a pixel further in: size 96 gives two, and
  // sizes below 48 still get one.
  for (int t = 0; t < std::max(1, s / 48); ++t)
    Rectangle(p, m + t, m + t, s - 1 - m - t, s - 1 - m - t);

  SetColor(p, 1);
  SetFillStyle(p, kSolidFill, 1);
  const int eyeY = s * 40 / 100;
  FillEllipse(p, s * 34 / 100, eyeY, s * 8 / 100, s * 11 / 100);
  FillEllipse(p, s * 66 / 100, eyeY, s * 8 / 100, s * 11 / 100);

  // The smile: one arc drawn again a pixel lower each time, so that the band has no gaps.
  SetColor(p, 4);
  const int thickness = std::max(1, s / 24);
  for (int t = 0; t < thickness; ++t) {
    Ellipse(p, s / 2, s * 50 / 100 + t, 200, 340, s * 28 / 100, s * 22 / 100);
  }
}

RgbaImage WithTransparentMargin(const RgbImage& picture, const Face& face) {
  RgbaImage icon;
  icon.width = face.size;
  icon.height = face.size;
  icon.rgba.resize(static_cast<std::size_t>(face.size) * static_cast<std::size_t>(face.size) * 4);
  for (int y = 0; y < face.size; ++y) {
    for (int x = 0; x < face.size; ++x) {
      // The two offsets step by different row lengths, since the rendered picture has its own
      // width and the icon is face.size wide.
      const std::size_t from =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
           static_cast<std::size_t>(x)) *
          3;
      const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(face.size) +
                              static_cast<std::size_t>(x)) *
                             4;
      const bool inHead = x >= face.margin && y >= face.margin && x < face.size - face.margin &&
                          y < face.size - face.margin;
      icon.rgba[to] = picture.rgb[from];
      icon.rgba[to + 1] = picture.rgb[from + 1];
      icon.rgba[to + 2] = picture.rgb[from + 2];
      icon.rgba[to + 3] = inHead ? 0xFF : 0x00;
    }
  }
  return icon;
}

}  // namespace

RgbaImage DrawProgramIcon(int size) {
  // The copy loop reads size rows and columns of the rendered picture without a check, so the size
  // is limited here.
  if (size < kSmallestIcon || size > kLargestIcon) return {};
  NullBackend backend;
  Platform p;
  InitPlatform(p, backend, Adapter::Vga);
  for (int id = 0; id < kDriverCount; ++id) {
    RegisterDriverImage(p, BuiltInDriverImage(static_cast<DriverId>(id)));
  }
  int driver = 0;
  int mode = 0;
  InitGraph(p, driver, mode, "");
  if (GraphResult(p) != grOk) return {};
  const Face face{size, std::max(1, size / 32)};
  DrawFace(p, face);
  // The pixels are copied out before CloseGraph, while the graphics screen is still open.
  RgbaImage icon = WithTransparentMargin(RenderGraphics(p.graphics), face);
  CloseGraph(p);
  return icon;
}

}  // namespace kv
