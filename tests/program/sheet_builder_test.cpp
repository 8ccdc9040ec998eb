// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Building a sheet: five generated lines in the order of the generator's draws,
// each task drawn with a neutral face beside it and a beep, on a blanked sheet.
#include "screen/sheet_builder.h"

#include <gtest/gtest.h>

#include "exercise/level_mix.h"
#include "screen/face.h"
#include "support/program/screen_fixture.h"

namespace kv::test {
namespace {

// Runs BuildSheet on a prepared screen and checks the lines it stores, what it draws, its beeps
// and the area it blanks. PrepareSheet sets level, sound and seed; the tests then compare the
// sheet with a second generator started from the same seed, or read trace events and pixels. Time
// is the backend's own clock, which starts at 0. The seed's value is free, but both generators
// have to use the same one.
constexpr uint64_t kSeed = 20240611;

// Has to come right before BuildSheet: one number drawn in between would shift all the tasks that
// follow.
void PrepareSheet(ScreenFixture& f, char level, bool soundOn) {
  f.state.settings.level = level;
  f.state.settings.soundOn = soundOn;
  f.state.line.lineCount = 5;
  f.state.line.currentLine = 1;
  f.state.flow.sheetBuilding = true;
  f.state.random.Seed(kSeed);
}

TEST(BuildSheet, FiveLinesInTheOrderOfTheDraws) {
  for (char level : {'1', '2', '3', '4', '5', '6', '7'}) {
    ScreenFixture f;
    SCOPED_TRACE(level);
    PrepareSheet(f, level, false);
    // Both flags start at the opposite of what a new sheet needs, so the checks after the loop
    // show that BuildSheet sets them.
    f.state.line.lineCorrect = false;
    f.state.line.helpUsed = true;
    BuildSheet(f.program);

    RandomGenerator random;
    random.Seed(kSeed);
    for (int i = 1; i <= 5; ++i) {
      SheetLine expected;
      // The kind is an argument and is therefore drawn before the numbers of the line. BuildSheet
      // has to keep to this order.
      MakeExerciseLine(ChooseExerciseKind(level, random), random, expected);
      EXPECT_EQ(Line(f.state.line.sheet, i).task, expected.task) << i;
      EXPECT_EQ(Line(f.state.line.sheet, i).expected, expected.expected) << i;
      EXPECT_GT(Length(Line(f.state.line.sheet, i).task), 0);
      EXPECT_GT(Length(Line(f.state.line.sheet, i).expected), 0);
    }
    EXPECT_FALSE(f.state.flow.sheetBuilding);
    EXPECT_TRUE(f.state.line.lineCorrect);
    EXPECT_FALSE(f.state.line.helpUsed);
    EXPECT_EQ(GetColor(f.platform()), 0);
  }
}

TEST(BuildSheet, EveryTaskDrawnWithItsEqualsAndANeutralFace) {
  for (Adapter adapter : {Adapter::Cga, Adapter::Ega, Adapter::Herc, Adapter::Vga}) {
    ScreenFixture f(adapter);
    const ScreenMetrics& m = f.metrics;
    SCOPED_TRACE(static_cast<int>(m.screenClass));
    PrepareSheet(f, '5', false);
    f.StartTrace();
    BuildSheet(f.program);
    std::vector<TraceLine> equals;
    for (const TraceLine& t : f.Texts()) {
      if (t.text == "=") equals.push_back(t);
    }
    ASSERT_EQ(equals.size(), 5u);
    for (int i = 1; i <= 5; ++i) {
      const TraceLine& e = equals[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(e.X(), m.taskBaseX + m.taskOffsetX + 2);
      EXPECT_EQ(e.Y(), LineTextTop(m, i));
      // The neutral face: white head, flat mouth, nose, no hair.
      const ScreenPoint at = FaceCentre(m, i);
      // y grows downwards, so this point lies just inside the lower left corner of the head. The
      // next three look at the mouth, the nose and the place above the head, where black means no
      // hair.
      EXPECT_EQ(f.At(at.x - m.faceHalfWidth + 2, at.y + m.faceHalfHeight - 2), 15);
      EXPECT_EQ(f.At(at.x, at.y + m.flatOffset + 1), 0);
      EXPECT_EQ(f.At(at.x, at.y), 0);
      EXPECT_EQ(f.At(at.x, at.y - m.faceHalfHeight - 3), 0);
    }
  }
}

TEST(BuildSheet, OneBeepPerLineOnlyWithSoundOn) {
  ScreenFixture on;
  PrepareSheet(on, '3', true);
  on.StartTrace();
  BuildSheet(on.program);
  const auto tones = on.Events("tone");
  ASSERT_EQ(tones.size(), 5u);
  for (const auto& t : tones) EXPECT_EQ(t, "tone 1760");
  EXPECT_EQ(on.Events("silence").size(), 5u);
  // Each beep holds the program for 50 ms, so five of them take 250 ms; with the sound off no time
  // passes.
  EXPECT_EQ(on.kernel.backend.nowMs, 5 * 50);

  ScreenFixture off;
  PrepareSheet(off, '3', false);
  off.StartTrace();
  BuildSheet(off.program);
  EXPECT_TRUE(off.Events("tone").empty());
  EXPECT_TRUE(off.Events("silence").empty());
  EXPECT_EQ(off.kernel.backend.nowMs, 0);
}

TEST(BuildSheet, BlanksTheSheetButNotTheGaugeColumn) {
  ScreenFixture f;
  const ScreenMetrics& m = f.metrics;
  Platform& p = f.platform();
  SetFillStyle(p, kSolidFill, 7);
  // The whole screen starts in colour 7, so each pixel still in 7 afterwards is one BuildSheet did
  // not touch.
  Bar(p, 0, 0, GetMaxX(p), GetMaxY(p));
  PrepareSheet(f, '7', false);
  // m refers to the fixture's own metrics, so a copy is needed to notice a change.
  const ScreenMetrics layout = m;
  BuildSheet(f.program);
  EXPECT_EQ(m, layout) << "the sheet is built on the layout of the screen's opening";
  const int maxX = GetMaxX(p);
  // The two blanked areas leave out the column at maxX - gaugeLeft, where a line of the frame
  // belongs; it is checked below to have kept its 7.
  EXPECT_EQ(f.CountIn(maxX - m.gaugeLeft + 2, 3, m.gaugeLeft - 1, m.gaugeBottom - 1, 7), 0);
  EXPECT_EQ(f.CountIn(2, 2, maxX - m.gaugeLeft - 2, m.gaugeBottom - 1, 7), 0);
  // The gauge column, the frame's places and the status strip keep what they had.
  EXPECT_EQ(f.CountIn(m.gaugeLeft, 0, maxX, GetMaxY(p), 7), (maxX - m.gaugeLeft + 1) * 480);
  EXPECT_EQ(f.CountIn(0, m.gaugeBottom, maxX, GetMaxY(p), 7), 640 * (480 - m.gaugeBottom));
  EXPECT_EQ(f.At(maxX - m.gaugeLeft, 100), 7);
  EXPECT_EQ(f.At(0, 100), 7);
}

}  // namespace
}  // namespace kv::test
