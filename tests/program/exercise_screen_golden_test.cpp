// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A complete exercise screen (sheet, status line, gauge and tempo number) on each
// screen class with a fixed seed, compared with the reference pictures in
// tests/golden. A missing reference is written there and the test fails so that it
// is looked at; a mismatch writes the picture drawn into the working folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "picture/picture.h"
#include "screen/exercise_screen.h"
#include "screen/gauge.h"
#include "screen/sheet_builder.h"
#include "support/machine/png.h"
#include "support/program/screen_fixture.h"

namespace kv::test {
namespace {

constexpr uint64_t kGoldenSeed = 1995;

// The screen as the main loop and the first sheet leave it.
RgbImage DrawExerciseScreen(Adapter adapter, char level) {
  ScreenFixture f(adapter);
  ProgramState& s = f.state;
  s.settings.level = level;
  s.settings.soundOn = false;
  s.random.Seed(kGoldenSeed);
  OpenExerciseScreen(f.program);
  DrawStatusLine(f.program);
  s.flow.sheetBuilding = true;
  BuildSheet(f.program);
  s.tempo.gaugeValue = s.tempo.gaugeHalf;
  DrawGaugeFill(f.program);
  DrawTempoNumber(f.program);
  return RenderPicture(f.platform(), true);
}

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
  if (expected.width == actual.width && expected.height == actual.height &&
      expected.rgb == actual.rgb) {
    return;
  }
  const std::filesystem::path written = std::filesystem::current_path() / (name + ".actual.png");
  WritePng(written.string(), actual);
  FAIL() << "the screen differs from " << reference << "; the picture drawn is " << written;
}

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
