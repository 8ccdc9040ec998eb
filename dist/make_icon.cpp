// Draws the program's icon, a smiling face, with the program's own graphics
// kernel and writes it as a PNG with a transparent background.
//   kvadrum_make_icon SIZE FILE.png

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/platform.h"

namespace {

struct Face {
  int size = 0;
  int margin = 0;  // outside the head the icon is transparent
};

void DrawFace(kv::Platform& p, const Face& face) {
  const int s = face.size;
  const int m = face.margin;
  kv::SetFillStyle(p, kv::kSolidFill, 14);
  kv::Bar(p, m, m, s - 1 - m, s - 1 - m);
  kv::SetColor(p, 6);
  for (int t = 0; t < std::max(1, s / 48); ++t)
    kv::Rectangle(p, m + t, m + t, s - 1 - m - t, s - 1 - m - t);

  kv::SetColor(p, 1);
  kv::SetFillStyle(p, kv::kSolidFill, 1);
  const int eyeY = s * 40 / 100;
  kv::FillEllipse(p, s * 34 / 100, eyeY, s * 8 / 100, s * 11 / 100);
  kv::FillEllipse(p, s * 66 / 100, eyeY, s * 8 / 100, s * 11 / 100);

  // The smile: one arc drawn again a pixel lower each time, so that the band has no gaps.
  kv::SetColor(p, 4);
  const int thickness = std::max(1, s / 24);
  for (int t = 0; t < thickness; ++t) {
    kv::Ellipse(p, s / 2, s * 50 / 100 + t, 200, 340, s * 28 / 100, s * 22 / 100);
  }
}

bool WriteRgbaPng(const std::string& path, const kv::RgbImage& image, const Face& face) {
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
  const auto size = static_cast<png_uint_32>(face.size);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(face.size) * 4);
  for (int y = 0; y < face.size; ++y) {
    for (int x = 0; x < face.size; ++x) {
      const std::size_t from =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
           static_cast<std::size_t>(x)) *
          3;
      const bool inHead = x >= face.margin && y >= face.margin && x < face.size - face.margin &&
                          y < face.size - face.margin;
      png_byte* to = row.data() + static_cast<std::size_t>(x) * 4;
      to[0] = image.rgb[from];
      to[1] = image.rgb[from + 1];
      to[2] = image.rgb[from + 2];
      to[3] = inHead ? 0xFF : 0x00;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file.get()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 480) {
    std::fprintf(stderr, "usage: kvadrum_make_icon SIZE(16-480) FILE.png\n");
    return 2;
  }
  kv::NullBackend backend;
  kv::Platform p;
  kv::InitPlatform(p, backend, kv::Adapter::Vga);
  for (int id = 0; id < kv::kDriverCount; ++id) {
    kv::RegisterDriverImage(p, kv::BuiltInDriverImage(static_cast<kv::DriverId>(id)));
  }
  int driver = 0;
  int mode = 0;
  kv::InitGraph(p, driver, mode, "");
  if (kv::GraphResult(p) != kv::grOk) {
    std::fprintf(stderr, "kvadrum_make_icon: the graphics kernel did not open\n");
    return 1;
  }
  const Face face{size, std::max(1, size / 32)};
  DrawFace(p, face);
  if (!WriteRgbaPng(argv[2], kv::RenderGraphics(p.graphics), face)) {
    std::fprintf(stderr, "kvadrum_make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
