// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The exercise screen's layout on every screen class, the opening of the screen
// and its status line.
#include "screen/layout.h"

#include <gtest/gtest.h>

#include "screen/exercise_screen.h"
#include "support/program/screen_fixture.h"

namespace kv::test {
namespace {

TEST(Layout, TheCommonScreens) {
  struct Case {
    Adapter adapter;
    int screenClass, textLeft, firstLineY, lineSpacing, lineBoxHeight, gaugeLeft, gaugeTop,
        gaugeBottom, answerX, answerY1, faceX, faceY;
  };
  const Case cases[] = {
      {Adapter::Cga, 1, 64, 40, 34, 26, 574, 30, 185, 273, 16, 32, 27},
      {Adapter::Ega, 2, 64, 70, 59, 45, 574, 52, 325, 258, 36, 32, 48},
      {Adapter::Herc, 3, 72, 69, 59, 45, 646, 52, 323, 329, 35, 36, 46},
      {Adapter::Vga, 4, 64, 96, 81, 62, 574, 72, 445, 259, 48, 32, 65},
  };
  for (const Case& c : cases) {
    ScreenFixture f(c.adapter);
    SCOPED_TRACE(GetMaxX(f.platform()));
    const ScreenMetrics& m = f.metrics;
    EXPECT_EQ(m.screenClass, c.screenClass);
    EXPECT_EQ(m.textLeft, c.textLeft);
    EXPECT_EQ(m.firstLineY, c.firstLineY);
    EXPECT_EQ(m.lineSpacing, c.lineSpacing);
    EXPECT_EQ(m.lineBoxHeight, c.lineBoxHeight);
    EXPECT_EQ(m.gaugeLeft, c.gaugeLeft);
    EXPECT_EQ(m.gaugeTop, c.gaugeTop);
    EXPECT_EQ(m.gaugeBottom, c.gaugeBottom);
    EXPECT_EQ(AnswerLeft(m), c.answerX);
    EXPECT_EQ(LineTextTop(m, 1), c.answerY1);
    EXPECT_EQ(FaceCentre(m, 1).x, c.faceX);
    EXPECT_EQ(FaceCentre(m, 1).y, c.faceY);
  }
}

TEST(Layout, AnswerOfLineThreeOn640x480) {
  ScreenFixture f(Adapter::Vga);
  EXPECT_EQ(AnswerLeft(f.metrics), 259);
  EXPECT_EQ(LineTextTop(f.metrics, 3), 210);
}

TEST(Layout, ValuesByScreenClass) {
  struct Case {
    Adapter adapter;
    int statusSize, termSize, gaugeSize, taskSize, exponentSize, titleSize;
    double titleScale, statusX, statusY, gaugeNumberY, gaugeNumberShift, clearLeft;
    int taskOffsetX, answerOffsetX, textRaise, answerShiftX, taskBaseX, superX, superY;
    int gaugeBonus;
    double gaugeRateBase;
  };
  // lineBoxWidth 498 on the 640-wide screens and 560 on 720; lineBoxHeight 26, 45, 45, 62.
  const Case cases[] = {
      {Adapter::Cga, 4,   5, 8, 7,  5,   8,  1.1, 0.1, 0.933, 0.01, 0, 0.4,  //
       164,          204, 0, 5, 69, 121, 80, 29,  0.06},
      {Adapter::Ega, 5,   6, 12, 8,  6,   12,  1.0, 0.02, 0.943, 0.01, -0.05, 0.4,  //
       169,          189, 9, 5,  69, 121, 157, 66,  0.1},
      {Adapter::Herc, 5,   6, 12, 8,  6,   12,  1.1, 0.05, 0.943, 0.01, -0.05, 0.44,  //
       224,           252, 9, 5,  77, 158, 156, 66,  0.095},
      {Adapter::Vga, 5,   6,  18, 8,  6,   18,  1.0, 0.02, 0.945, 0.14, -0.05, 203.0 / 510,  //
       184,          204, 12, -9, 55, 121, 216, 92,  0.139},
  };
  for (const Case& c : cases) {
    ScreenFixture f(c.adapter);
    SCOPED_TRACE(static_cast<int>(f.metrics.screenClass));
    const ScreenMetrics& m = f.metrics;
    EXPECT_EQ(m.statusTextSize, c.statusSize);
    EXPECT_EQ(m.termTextSize, c.termSize);
    EXPECT_EQ(m.gaugeTextSize, c.gaugeSize);
    EXPECT_EQ(m.taskTextSize, c.taskSize);
    EXPECT_EQ(m.exponentTextSize, c.exponentSize);
    EXPECT_EQ(m.titleTextSize, c.titleSize);
    EXPECT_DOUBLE_EQ(m.titleScale, c.titleScale);
    EXPECT_DOUBLE_EQ(m.statusX, c.statusX);
    EXPECT_DOUBLE_EQ(m.statusY, c.statusY);
    EXPECT_DOUBLE_EQ(m.gaugeNumberY, c.gaugeNumberY);
    EXPECT_DOUBLE_EQ(m.gaugeNumberShift, c.gaugeNumberShift);
    EXPECT_DOUBLE_EQ(m.clearLeft, c.clearLeft);
    EXPECT_EQ(m.taskOffsetX, c.taskOffsetX);
    EXPECT_EQ(m.answerOffsetX, c.answerOffsetX);
    EXPECT_EQ(m.textRaise, c.textRaise);
    EXPECT_EQ(m.answerShiftX, c.answerShiftX);
    EXPECT_EQ(m.taskBaseX, c.taskBaseX);
    EXPECT_EQ(m.superX, c.superX);
    EXPECT_EQ(m.superY, c.superY);
    EXPECT_EQ(f.state.tempo.gaugeBonus, c.gaugeBonus);
    EXPECT_DOUBLE_EQ(f.state.tempo.gaugeRateBase, c.gaugeRateBase);
    EXPECT_EQ(m.statusText,
              "ESC=Ende F1=Hilfe F2..F9=hoch  <-- und <- = Korrektur  ENTER nach jeder Eingabe");
  }
}

TEST(Layout, FaceParametersByScreenClass) {
  struct Case {
    Adapter adapter;
    int halfWidth, halfHeight, eyeDX, eyeDY, eyeRX, eyeRY, nose;
    int smile1, smile2, smileStart, smileEnd, smileRX, smileRY;
    int frown, frownRX, frownRY, flat;
    double hairFactor;
  };
  // Worked from the rules: e.g. class 2 half width 45 / 2 x 1.25 = 28.125, class 3
  // 45 / 2 x 1.43 = 32.175, class 1 nose 199 x 0.02 - 1 = 2.98.
  const Case cases[] = {
      {Adapter::Cga, 30, 12, 9, 3, 4, 1, 3, 2, 3, 187, 353, 17, 5, 8, 7, 2, 6, 0.4},
      {Adapter::Ega, 28, 20, 10, 5, 3, 1, 7, -1, 0, 190, 350, 20, 14, 13, 9, 3, 10, 0.75},
      {Adapter::Herc, 32, 19, 10, 6, 3, 2, 5, -3, -2, 190, 350, 22, 16, 14, 9, 3, 11, 0.6},
      {Adapter::Vga, 28, 28, 10, 10, 4, 2, 10, 1, 2, 190, 350, 22, 16, 17, 9, 3, 14, 1.0},
  };
  for (const Case& c : cases) {
    ScreenFixture f(c.adapter);
    SCOPED_TRACE(static_cast<int>(f.metrics.screenClass));
    const ScreenMetrics& m = f.metrics;
    EXPECT_EQ(m.faceHalfWidth, c.halfWidth);
    EXPECT_EQ(m.faceHalfHeight, c.halfHeight);
    EXPECT_EQ(m.eyeDX, c.eyeDX);
    EXPECT_EQ(m.eyeDY, c.eyeDY);
    EXPECT_EQ(m.eyeRadiusX, c.eyeRX);
    EXPECT_EQ(m.eyeRadiusY, c.eyeRY);
    EXPECT_EQ(m.noseLength, c.nose);
    EXPECT_EQ(m.smileOffset1, c.smile1);
    EXPECT_EQ(m.smileOffset2, c.smile2);
    EXPECT_EQ(m.smileStartAngle, c.smileStart);
    EXPECT_EQ(m.smileEndAngle, c.smileEnd);
    EXPECT_EQ(m.smileRadiusX, c.smileRX);
    EXPECT_EQ(m.smileRadiusY, c.smileRY);
    EXPECT_EQ(m.frownOffset, c.frown);
    EXPECT_EQ(m.frownStartAngle, 0);
    EXPECT_EQ(m.frownEndAngle, 180);
    EXPECT_EQ(m.frownRadiusX, c.frownRX);
    EXPECT_EQ(m.frownRadiusY, c.frownRY);
    EXPECT_EQ(m.flatOffset, c.flat);
    EXPECT_EQ(m.flatStartAngle, 180);
    EXPECT_EQ(m.flatEndAngle, 360);
    EXPECT_EQ(m.flatRadiusX, 10);
    EXPECT_EQ(m.flatRadiusY, 1);
    EXPECT_DOUBLE_EQ(m.hairBaseFactor, c.hairFactor);
  }
}

TEST(Layout, OtherModesFallIntoTheFourClasses) {
  struct Case {
    Adapter adapter;
    int screenClass, textLeft, firstLineY, gaugeLeft, gaugeBottom, answerX, faceHalfWidth;
  };
  const Case cases[] = {
      // 640x400: class 2 values on a taller screen; 52 / 2 x 1.25 = 32.5 goes to 32.
      {Adapter::Att, 2, 64, 80, 574, 371, 258, 32},
      // 720x350: class 3.
      {Adapter::Pc3270, 3, 72, 70, 646, 325, 329, 32},
      // 1024x768: class 4, every position scaled.
      {Adapter::Ibm8514, 4, 102, 153, 920, 713, 420, 45},
  };
  for (const Case& c : cases) {
    ScreenFixture f(c.adapter);
    SCOPED_TRACE(GetMaxX(f.platform()));
    const ScreenMetrics& m = f.metrics;
    EXPECT_EQ(m.screenClass, c.screenClass);
    EXPECT_EQ(m.textLeft, c.textLeft);
    EXPECT_EQ(m.firstLineY, c.firstLineY);
    EXPECT_EQ(m.gaugeLeft, c.gaugeLeft);
    EXPECT_EQ(m.gaugeBottom, c.gaugeBottom);
    EXPECT_EQ(AnswerLeft(m), c.answerX);
    EXPECT_EQ(m.faceHalfWidth, c.faceHalfWidth);
  }
  ScreenFixture big(Adapter::Ibm8514);
  EXPECT_EQ(big.metrics.gaugeTextSize, 18);
  EXPECT_EQ(big.state.tempo.gaugeBonus, 92);
}

TEST(ExerciseScreen, StatusLineAndFrame) {
  struct Case {
    Adapter adapter;
    int x, y, size;
  };
  const Case cases[] = {
      {Adapter::Vga, 13, 453, 5},
      {Adapter::Ega, 13, 329, 5},
      {Adapter::Herc, 36, 327, 5},
      {Adapter::Cga, 64, 186, 4},
  };
  for (const Case& c : cases) {
    ScreenFixture f(c.adapter);
    SCOPED_TRACE(GetMaxX(f.platform()));
    f.state.tempo.tempoLevel = 3;
    f.state.display.foreColour = 7;
    f.StartTrace();
    DrawStatusLine(f.program);
    const auto texts = f.Texts();
    ASSERT_EQ(texts.size(), f.metrics.statusText.size());
    EXPECT_EQ(texts.front().X(), c.x);
    EXPECT_EQ(texts.front().Y(), c.y);
    EXPECT_EQ(texts.front().text, "E");
    for (const auto& t : texts) {
      EXPECT_EQ(t.Size(), c.size);
      EXPECT_EQ(t.Y(), c.y);
      EXPECT_EQ(t.Colour(), 7);
    }
    // The frame in the tempo colour of level 3 (green, or white on a two-colour screen).
    const uint8_t tempo = f.metrics.screenClass % 2 == 1 ? 15 : 2;
    const ScreenMetrics& m = f.metrics;
    EXPECT_EQ(f.At(m.gaugeLeft, m.gaugeTop + 10), tempo);
    EXPECT_EQ(f.At(m.rightX - 3, m.gaugeTop), tempo);
    EXPECT_EQ(f.At(10, m.gaugeBottom), tempo);
    EXPECT_EQ(f.At(m.rightX, m.bottomY - 3), tempo);
    EXPECT_EQ(f.At(0, 5), tempo);
    EXPECT_EQ(f.At(GetMaxX(f.platform()) - m.gaugeLeft, 20), tempo);
    EXPECT_EQ(f.At(GetMaxX(f.platform()), 5), 0);  // the frame ends at rightX
    EXPECT_EQ(GetColor(f.platform()), 7);          // the text leaves the foreground colour
  }
}

TEST(ExerciseScreen, EveryOpeningStartsAtTempoLevelOneWithAHalfGauge) {
  ScreenFixture f(Adapter::Vga);
  OpenExerciseScreen(f.program);
  f.state.tempo.tempoLevel = 5;
  f.state.tempo.gaugeTimePart = 12;
  f.state.tempo.gaugeCredit = 92;
  f.state.flow.abortRequested = true;
  f.state.line.currentLine = 4;
  SetFillStyle(f.platform(), kSolidFill, 4);
  Bar(f.platform(), 0, 0, 100, 100);

  OpenExerciseScreen(f.program);
  EXPECT_EQ(f.state.tempo.tempoLevel, 1);
  EXPECT_EQ(f.state.tempo.tempoStep, 1);
  EXPECT_EQ(f.state.tempo.gaugeHalf, 186);
  EXPECT_EQ(f.state.tempo.gaugeTimePart, 186);
  EXPECT_EQ(f.state.tempo.gaugeCredit, 0);
  EXPECT_FALSE(f.state.flow.abortRequested);
  EXPECT_EQ(f.state.line.currentLine, 1);
  EXPECT_EQ(f.state.line.lineCount, 5);
  EXPECT_TRUE(f.state.flow.graphicsOpen);
  EXPECT_EQ(f.metrics.screenClass, 4);
  EXPECT_EQ(f.At(50, 50), 0);  // a cleared screen
  EXPECT_EQ(GetColor(f.platform()), 15);
}

}  // namespace
}  // namespace kv::test
