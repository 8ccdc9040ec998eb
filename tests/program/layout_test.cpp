// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The exercise screen's layout on every screen class, the opening of the screen
// and its status line.
#include "screen/layout.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "screen/exercise_screen.h"
#include "support/program/screen_fixture.h"

namespace kv::test {
namespace {

// One value of the layout and what it is on the classes 1 to 4 (cga, ega,
// hercules, vga).
struct ByClass {
  const char* name;
  // A plain function pointer takes both a Metric instantiation and a lambda without captures. The
  // double result lets pixel counts and fractions such as 0.943 share one table.
  double (*value)(const ScreenFixture& f);
  // Index 0 belongs to class 1, so the numbers must stand in the order of the adapters listed in
  // ExpectByClass.
  std::array<double, 4> expected;
};

// The member pointer is a template argument, so a field gets a function of its own whose address
// fits ByClass::value. Metric<&ScreenMetrics::textLeft> reads f.metrics.textLeft and returns 64 as
// 64.0.
template <auto member>
double Metric(const ScreenFixture& f) {
  return static_cast<double>(f.metrics.*member);
}

// Builds one fixture per adapter and runs the whole table against it, so a further row costs no
// further fixture.
void ExpectByClass(const std::vector<ByClass>& values) {
  // The position in this array is the class number less one, which is why Herc stands before Vga.
  // Another order would shift the columns of the tables, and the screenClass row would fail with
  // them.
  const Adapter adapters[] = {Adapter::Cga, Adapter::Ega, Adapter::Herc, Adapter::Vga};
  for (std::size_t i = 0; i < std::size(adapters); ++i) {
    const ScreenFixture f(adapters[i]);
    SCOPED_TRACE("class " + std::to_string(i + 1));
    // EXPECT_DOUBLE_EQ allows a few units in the last place, which suits computed fractions; whole
    // pixel values are exact in a double. A failed EXPECT goes on, so one run reports the other
    // wrong values as well.
    for (const ByClass& v : values) EXPECT_DOUBLE_EQ(v.value(f), v.expected[i]) << v.name;
  }
}

// The positions worked out by functions need lambdas, because Metric reads nothing but members.
// The expected x of the face is half of textLeft: 64 / 2 = 32, and 72 / 2 = 36.
TEST(Layout, TheCommonScreens) {
  ExpectByClass({
      {"screenClass", Metric<&ScreenMetrics::screenClass>, {1, 2, 3, 4}},
      {"textLeft", Metric<&ScreenMetrics::textLeft>, {64, 64, 72, 64}},
      {"firstLineY", Metric<&ScreenMetrics::firstLineY>, {40, 70, 69, 96}},
      {"lineSpacing", Metric<&ScreenMetrics::lineSpacing>, {34, 59, 59, 81}},
      {"lineBoxHeight", Metric<&ScreenMetrics::lineBoxHeight>, {26, 45, 45, 62}},
      {"gaugeLeft", Metric<&ScreenMetrics::gaugeLeft>, {574, 574, 646, 574}},
      {"gaugeTop", Metric<&ScreenMetrics::gaugeTop>, {30, 52, 52, 72}},
      {"gaugeBottom", Metric<&ScreenMetrics::gaugeBottom>, {185, 325, 323, 445}},
      {"AnswerLeft",
       [](const ScreenFixture& f) -> double { return AnswerLeft(f.metrics); },
       {273, 258, 329, 259}},
      {"LineTextTop of line 1",
       [](const ScreenFixture& f) -> double { return LineTextTop(f.metrics, 1); },
       {16, 36, 35, 48}},
      {"FaceCentre of line 1, x",
       [](const ScreenFixture& f) -> double { return FaceCentre(f.metrics, 1).x; },
       {32, 32, 36, 32}},
      {"FaceCentre of line 1, y",
       [](const ScreenFixture& f) -> double { return FaceCentre(f.metrics, 1).y; },
       {27, 48, 46, 65}},
  });
}

TEST(Layout, AnswerOfLineThreeOn640x480) {
  ScreenFixture f(Adapter::Vga);
  EXPECT_EQ(AnswerLeft(f.metrics), 259);
  EXPECT_EQ(LineTextTop(f.metrics, 3), 210);
}

// gaugeBonus and gaugeRateBase lie in the tempo state, not in the metrics, hence their lambdas.
// The 203.0 in clearLeft keeps the division from being one of integers, which would give 0.
TEST(Layout, ValuesByScreenClass) {
  // lineBoxWidth 498 on the 640-wide screens and 560 on 720; lineBoxHeight 26, 45, 45, 62.
  ExpectByClass({
      {"statusTextSize", Metric<&ScreenMetrics::statusTextSize>, {4, 5, 5, 5}},
      {"termTextSize", Metric<&ScreenMetrics::termTextSize>, {5, 6, 6, 6}},
      {"gaugeTextSize", Metric<&ScreenMetrics::gaugeTextSize>, {8, 12, 12, 18}},
      {"taskTextSize", Metric<&ScreenMetrics::taskTextSize>, {7, 8, 8, 8}},
      {"exponentTextSize", Metric<&ScreenMetrics::exponentTextSize>, {5, 6, 6, 6}},
      {"titleTextSize", Metric<&ScreenMetrics::titleTextSize>, {8, 12, 12, 18}},
      {"titleScale", Metric<&ScreenMetrics::titleScale>, {1.1, 1.0, 1.1, 1.0}},
      {"statusX", Metric<&ScreenMetrics::statusX>, {0.1, 0.02, 0.05, 0.02}},
      {"statusY", Metric<&ScreenMetrics::statusY>, {0.933, 0.943, 0.943, 0.945}},
      {"gaugeNumberY", Metric<&ScreenMetrics::gaugeNumberY>, {0.01, 0.01, 0.01, 0.14}},
      {"gaugeNumberShift", Metric<&ScreenMetrics::gaugeNumberShift>, {0, -0.05, -0.05, -0.05}},
      {"clearLeft", Metric<&ScreenMetrics::clearLeft>, {0.4, 0.4, 0.44, 203.0 / 510}},
      {"taskOffsetX", Metric<&ScreenMetrics::taskOffsetX>, {164, 169, 224, 184}},
      {"answerOffsetX", Metric<&ScreenMetrics::answerOffsetX>, {204, 189, 252, 204}},
      {"textRaise", Metric<&ScreenMetrics::textRaise>, {0, 9, 9, 12}},
      {"answerShiftX", Metric<&ScreenMetrics::answerShiftX>, {5, 5, 5, -9}},
      {"taskBaseX", Metric<&ScreenMetrics::taskBaseX>, {69, 69, 77, 55}},
      {"superX", Metric<&ScreenMetrics::superX>, {121, 121, 158, 121}},
      {"superY", Metric<&ScreenMetrics::superY>, {80, 157, 156, 216}},
      {"gaugeBonus",
       [](const ScreenFixture& f) -> double { return f.state.tempo.gaugeBonus; },
       {29, 66, 66, 92}},
      {"gaugeRateBase",
       [](const ScreenFixture& f) -> double { return f.state.tempo.gaugeRateBase; },
       {0.06, 0.1, 0.095, 0.139}},
  });
  // A text does not fit the table of doubles, so it is compared on its own, and it is the same on
  // the four classes.
  for (Adapter adapter : {Adapter::Cga, Adapter::Ega, Adapter::Herc, Adapter::Vga}) {
    EXPECT_EQ(ScreenFixture(adapter).metrics.statusText,
              "ESC=Ende F1=Hilfe F2..F9=hoch  <-- und <- = Korrektur  ENTER nach jeder Eingabe");
  }
}

// The fractions are rounded, not cut: 2.98 becomes a nose of 3, while 28.125 becomes 28. The
// smile's angles lie evenly about 270 degrees: 187 and 353 are 83 away from it, 190 and 350 are 80
// away.
TEST(Layout, FaceParametersByScreenClass) {
  // Worked from the rules: e.g. class 2 half width 45 / 2 x 1.25 = 28.125, class 3
  // 45 / 2 x 1.43 = 32.175, class 1 nose 199 x 0.02 - 1 = 2.98.
  ExpectByClass({
      {"faceHalfWidth", Metric<&ScreenMetrics::faceHalfWidth>, {30, 28, 32, 28}},
      {"faceHalfHeight", Metric<&ScreenMetrics::faceHalfHeight>, {12, 20, 19, 28}},
      {"eyeDX", Metric<&ScreenMetrics::eyeDX>, {9, 10, 10, 10}},
      {"eyeDY", Metric<&ScreenMetrics::eyeDY>, {3, 5, 6, 10}},
      {"eyeRadiusX", Metric<&ScreenMetrics::eyeRadiusX>, {4, 3, 3, 4}},
      {"eyeRadiusY", Metric<&ScreenMetrics::eyeRadiusY>, {1, 1, 2, 2}},
      {"noseLength", Metric<&ScreenMetrics::noseLength>, {3, 7, 5, 10}},
      {"smileOffset1", Metric<&ScreenMetrics::smileOffset1>, {2, -1, -3, 1}},
      {"smileOffset2", Metric<&ScreenMetrics::smileOffset2>, {3, 0, -2, 2}},
      {"smileStartAngle", Metric<&ScreenMetrics::smileStartAngle>, {187, 190, 190, 190}},
      {"smileEndAngle", Metric<&ScreenMetrics::smileEndAngle>, {353, 350, 350, 350}},
      {"smileRadiusX", Metric<&ScreenMetrics::smileRadiusX>, {17, 20, 22, 22}},
      {"smileRadiusY", Metric<&ScreenMetrics::smileRadiusY>, {5, 14, 16, 16}},
      {"frownOffset", Metric<&ScreenMetrics::frownOffset>, {8, 13, 14, 17}},
      {"frownStartAngle", Metric<&ScreenMetrics::frownStartAngle>, {0, 0, 0, 0}},
      {"frownEndAngle", Metric<&ScreenMetrics::frownEndAngle>, {180, 180, 180, 180}},
      {"frownRadiusX", Metric<&ScreenMetrics::frownRadiusX>, {7, 9, 9, 9}},
      {"frownRadiusY", Metric<&ScreenMetrics::frownRadiusY>, {2, 3, 3, 3}},
      {"flatOffset", Metric<&ScreenMetrics::flatOffset>, {6, 10, 11, 14}},
      {"flatStartAngle", Metric<&ScreenMetrics::flatStartAngle>, {180, 180, 180, 180}},
      {"flatEndAngle", Metric<&ScreenMetrics::flatEndAngle>, {360, 360, 360, 360}},
      {"flatRadiusX", Metric<&ScreenMetrics::flatRadiusX>, {10, 10, 10, 10}},
      {"flatRadiusY", Metric<&ScreenMetrics::flatRadiusY>, {1, 1, 1, 1}},
      {"hairBaseFactor", Metric<&ScreenMetrics::hairBaseFactor>, {0.4, 0.75, 0.6, 1.0}},
  });
}

TEST(Layout, OtherModesFallIntoTheFourClasses) {
  struct Case {
    Adapter adapter;
    // answerX is checked against AnswerLeft; the other numbers are checked against the metrics of
    // the same name.
    int screenClass, textLeft, firstLineY, gaugeLeft, gaugeBottom, answerX, faceHalfWidth;
  };
  // In these rows textLeft is a tenth of the width and firstLineY a fifth of the height, without
  // the fraction: 1024 x 768 gives 102.4, so 102, and 153.6, so 153.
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
  // The gauge's text size and bonus go by the class and do not grow with the screen: 18 and 92 are
  // also the values of 640x480.
  ScreenFixture big(Adapter::Ibm8514);
  EXPECT_EQ(big.metrics.gaugeTextSize, 18);
  EXPECT_EQ(big.state.tempo.gaugeBonus, 92);
}

TEST(ExerciseScreen, StatusLineAndFrame) {
  struct Case {
    Adapter adapter;
    int x, y, size;
  };
  // The places follow from statusX and statusY times the highest coordinate, rounded: on 640x480,
  // 0.02 x 639 = 12.78 gives 13, and 0.945 x 479 = 452.655 gives 453.
  const Case cases[] = {
      {Adapter::Vga, 13, 453, 5},
      {Adapter::Ega, 13, 329, 5},
      {Adapter::Herc, 36, 327, 5},
      {Adapter::Cga, 64, 186, 4},
  };
  for (const Case& c : cases) {
    ScreenFixture f(c.adapter);
    SCOPED_TRACE(GetMaxX(f.platform()));
    // Level 3 draws the frame in 2 or 15, so text in colour 7 cannot be mistaken for it.
    f.state.tempo.tempoLevel = 3;
    f.state.display.foreColour = 7;
    // Tracing starts after the setup, so the texts counted below come from DrawStatusLine alone.
    f.StartTrace();
    DrawStatusLine(f.program);
    const auto texts = f.Texts();
    // The line is drawn one character at a time, blanks included, so there are as many texts as
    // characters. ASSERT stops here on a wrong count, before front() could be called on an empty
    // list.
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
    // The probes sit a few pixels away from the corners, so that a line which is missing is not
    // hidden by another one crossing it there.
    EXPECT_EQ(f.At(m.gaugeLeft, m.gaugeTop + 10), tempo);
    EXPECT_EQ(f.At(m.rightX - 3, m.gaugeTop), tempo);
    EXPECT_EQ(f.At(10, m.gaugeBottom), tempo);
    EXPECT_EQ(f.At(m.rightX, m.bottomY - 3), tempo);
    EXPECT_EQ(f.At(0, 5), tempo);
    // The mirror image of the gauge's left edge: 639 - 574 = 65 on a screen 640 wide. Row 20 is
    // above gaugeTop on all four screens.
    EXPECT_EQ(f.At(GetMaxX(f.platform()) - m.gaugeLeft, 20), tempo);
    EXPECT_EQ(f.At(GetMaxX(f.platform()), 5), 0);  // the frame ends at rightX
    EXPECT_EQ(GetColor(f.platform()), 7);          // the text leaves the foreground colour
  }
}

TEST(ExerciseScreen, EveryOpeningStartsAtTempoLevelOneWithAHalfGauge) {
  ScreenFixture f(Adapter::Vga);
  OpenExerciseScreen(f.program);
  // These values stand for an exercise already under way. They differ from what the second opening
  // must set, so a field it forgot would show.
  f.state.tempo.tempoLevel = 5;
  f.state.tempo.gaugeTimePart = 12;
  f.state.tempo.gaugeCredit = 92;
  f.state.flow.abortRequested = true;
  f.state.line.currentLine = 4;
  // The filled block covers the pixel at 50, 50, which must be black again after the second
  // opening.
  SetFillStyle(f.platform(), kSolidFill, 4);
  Bar(f.platform(), 0, 0, 100, 100);

  OpenExerciseScreen(f.program);
  EXPECT_EQ(f.state.tempo.tempoLevel, 1);
  EXPECT_EQ(f.state.tempo.tempoStep, 1);
  // Half the height of the gauge: (445 - 72) / 2 = 186.5, kept as 186. The time part starts at
  // this same value and the credit at 0.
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
