// A complete exercise screen (sheet, status line, gauge and tempo number) on each
// screen class with a fixed seed, compared with the reference pictures in
// tests/golden. A missing reference is written there and the test fails so that it
// is looked at; a mismatch writes the picture drawn into the working folder.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "screen/sheet_builder.h"
#include "platform/picture.h"
#include "screen/exercise_screen.h"
#include "screen/gauge.h"
#include "tests/screen_fixture.h"

namespace kv::test {
namespace {

// Seeds the random numbers before the sheet is built, so that every run draws the same exercises.
// Another value changes what is drawn and makes the stored references stale.
constexpr uint64_t kGoldenSeed = 1995;

// Decodes into packed RGB, three bytes a pixel and no row padding, so that two pictures can be
// compared as plain vectors. Greyscale files are refused, because no conversion from grey is
// requested. After a failure the image may already be partly overwritten.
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
  // With no error handler given, libpng reports errors by jumping back here. Both structures exist
  // by then and are not reassigned later, so this branch can free them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Conversions must be requested before png_read_update_info, which makes the colour type and row
  // size describe the converted rows. A 16-bit RGBA pixel thus shrinks from eight bytes to three.
  png_set_strip_16(png);
  png_set_palette_to_rgb(png);
  png_set_strip_alpha(png);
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

// The screen as the main loop and the first sheet leave it.
RgbImage DrawExerciseScreen(Adapter adapter, char level) {
  ScreenFixture f(adapter);
  ProgramState& s = f.state;
  s.level = level;
  s.soundOn = false;
  s.random.Seed(kGoldenSeed);
  OpenExerciseScreen(f.program);
  DrawStatusLine(f.program);
  s.sheetBuilding = true;
  BuildSheet(f.program);
  s.gaugeValue = s.gaugeHalf;
  DrawGaugeFill(f.program);
  DrawTempoNumber(f.program);
  return RenderPicture(f.platform(), true);
}

// Returns void because ASSERT_TRUE and FAIL leave the function with a bare return.
void ExpectMatchesReference(const RgbImage& actual, const std::string& name) {
  const std::filesystem::path reference =
      std::filesystem::path(KVADRUM_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
  if (!std::filesystem::exists(reference)) {
    std::filesystem::create_directories(reference.parent_path());
    ASSERT_TRUE(WritePng(reference.string(), actual));
    FAIL() << "no reference picture: wrote " << reference << "; look at it, then commit it";
  }
  RgbImage expected;
  ASSERT_TRUE(ReadPng(reference.string(), expected)) << "cannot read " << reference;
  // The sizes are compared first, as a 2x3 and a 3x2 picture have equally many bytes. After that a
  // single differing byte is a mismatch; there is no tolerance.
  if (expected.width == actual.width && expected.height == actual.height &&
      expected.rgb == actual.rgb) {
    return;
  }
  const std::filesystem::path written = std::filesystem::current_path() / (name + ".actual.png");
  WritePng(written.string(), actual);
  FAIL() << "the screen differs from " << reference << "; the picture drawn is " << written;
}

// All four tests share level and seed, so only the adapter differs between them.
TEST(ExerciseScreenGolden, Vga640x480) {
  ExpectMatchesReference(DrawExerciseScreen(Adapter::Vga, '7'), "exercise_screen_vga");
}
TEST(ExerciseScreenGolden, Ega640x350) {
  ExpectMatchesReference(DrawExerciseScreen(Adapter::Ega, '7'), "exercise_screen_ega");
}
TEST(ExerciseScreenGolden, Hercules720x348) {
  ExpectMatchesReference(DrawExerciseScreen(Adapter::Herc, '7'), "exercise_screen_herc");
}
TEST(ExerciseScreenGolden, Cga640x200) {
  ExpectMatchesReference(DrawExerciseScreen(Adapter::Cga, '7'), "exercise_screen_cga");
}

}  // namespace
}  // namespace kv::test
