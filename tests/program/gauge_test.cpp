// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The tempo gauge, the tempo number, the frame's companions and the clearing
// rectangles, on the kernel's framebuffer and through the trace.
#include "screen/gauge.h"

#include <gtest/gtest.h>

#include "screen/frame.h"
#include "support/program/screen_fixture.h"
#include "ui/colour_scheme.h"

namespace kv::test {
namespace {

TEST(Gauge, BarRangeAndFillOn640x480) {
  ScreenFixture f(Adapter::Vga);
  const ScreenMetrics& m = f.metrics;
  EXPECT_EQ(GaugeBarLeft(m), 593);
  EXPECT_EQ(GaugeBarRight(m), 619);
  f.state.tempo.tempoLevel = 1;
  f.state.tempo.gaugeValue = 186;
  // Paint the column first: the empty part must be blanked.
  SetFillStyle(f.platform(), kSolidFill, 7);
  Bar(f.platform(), 575, 1, 637, 478);
  DrawGaugeFill(f.program);
  EXPECT_EQ(GetColor(f.platform()), 3);
  EXPECT_EQ(f.CountIn(593, 259, 619, 444, 3), 27 * 186);
  EXPECT_EQ(f.CountIn(593, 73, 619, 258, 0), 27 * 186);
  EXPECT_EQ(f.At(592, 300), 7);  // left and right of the bar untouched
  EXPECT_EQ(f.At(620, 300), 7);
  EXPECT_EQ(f.At(600, 445), 7);  // the gauge's bottom row is the frame's
  // The top line of the gauge and the frame line above the bar.
  EXPECT_EQ(f.CountIn(593, 72, 619, 72, 3), 27);
  EXPECT_EQ(f.CountIn(593, 0, 619, 0, 3), 27);
  EXPECT_EQ(f.At(600, 71), 7);
}

TEST(Gauge, FillStaysInsideTheGauge) {
  struct Case {
    int value;
    int firstFilled;  // 0: nothing filled
  };
  // 640x350: gaugeTop 52, gaugeBottom 325, height 273. At or above the height the
  // bar is full from gaugeTop; at zero or below it is empty.
  const Case cases[] = {{273, 52}, {400, 52}, {271, 54}, {1, 324}, {0, 0}, {-40, 0}};
  for (const Case& c : cases) {
    ScreenFixture f(Adapter::Ega);
    SCOPED_TRACE(c.value);
    const ScreenMetrics& m = f.metrics;
    f.state.tempo.tempoLevel = 4;
    f.state.tempo.gaugeValue = static_cast<int16_t>(c.value);
    SetFillStyle(f.platform(), kSolidFill, 7);
    Bar(f.platform(), m.gaugeLeft + 1, 1, m.rightX - 1, m.bottomY - 1);
    DrawGaugeFill(f.program);
    for (int x : {GaugeBarLeft(m), GaugeBarRight(m)}) {
      EXPECT_EQ(f.At(x, m.gaugeTop - 1), 7);  // the head above stays
      EXPECT_EQ(f.At(x, m.gaugeTop), 2);
      for (int y = m.gaugeTop + 1; y < m.gaugeBottom; ++y) {
        const bool filled = c.firstFilled > 0 && y >= c.firstFilled;
        ASSERT_EQ(f.At(x, y), filled ? 2 : 0) << y;
      }
      EXPECT_EQ(f.At(x, m.gaugeBottom), 7);  // and so does the strip below
      EXPECT_EQ(f.At(x, m.gaugeBottom + 5), 7);
    }
  }
}

TEST(Gauge, TempoNumberPositionAndBoldCopies) {
  struct Case {
    Adapter adapter;
    int level;
    int x, y;
  };
  const Case cases[] = {
      // 640x480: 574 + 64 x 0.4 = 599.6, 574 + 64 x 0.35 = 596.4; y = 72 x 0.14.
      {Adapter::Vga, 1, 600, 10},
      {Adapter::Vga, 2, 596, 10},
      {Adapter::Ega, 5, 596, 1},
      // Class 1 has no shift: levels 2 to 6 stand at 0.4 as well.
      {Adapter::Cga, 1, 600, 0},
      {Adapter::Cga, 3, 600, 0},
      // 720x348: 646 + 72 x 0.35 = 671.2.
      {Adapter::Herc, 6, 671, 1},
  };
  for (const Case& c : cases) {
    ScreenFixture f(c.adapter);
    SCOPED_TRACE(std::to_string(GetMaxX(f.platform())) + " level " + std::to_string(c.level));
    f.state.tempo.tempoLevel = static_cast<uint8_t>(c.level);
    f.StartTrace();
    DrawTempoNumber(f.program);
    const auto texts = f.Texts();
    ASSERT_EQ(texts.size(), 9u);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        const TraceLine& t = texts[static_cast<std::size_t>(i * 3 + j)];
        EXPECT_EQ(t.X(), c.x + i);
        EXPECT_EQ(t.Y(), c.y + j);
        EXPECT_EQ(t.Size(), f.metrics.gaugeTextSize);
        EXPECT_EQ(t.Colour(), 15);
        EXPECT_EQ(t.text, std::to_string(c.level));
      }
    }
    EXPECT_EQ(GetColor(f.platform()),
              ColourScheme::TempoColour(f.state.display, f.metrics, c.level));
  }
}

TEST(Gauge, FullColumnAndClearing) {
  ScreenFixture f(Adapter::Vga);
  const ScreenMetrics& m = f.metrics;
  f.state.tempo.tempoLevel = 5;
  FillGaugeColumn(f.program);
  EXPECT_EQ(GetColor(f.platform()), 15);
  EXPECT_EQ(f.CountIn(593, 73, 619, 444, 9), 27 * 372);
  EXPECT_EQ(f.At(m.gaugeLeft, 200), 9);  // the frame in the tempo colour
  EXPECT_EQ(f.At(20, m.gaugeBottom), 9);

  ClearGaugeColumn(f.platform(), f.metrics);
  EXPECT_EQ(f.CountIn(593, 73, 619, 444, 0), 27 * 372);
  EXPECT_EQ(f.At(m.gaugeLeft, 200), 9);

  SetFillStyle(f.platform(), kSolidFill, 7);
  Bar(f.platform(), 0, 0, GetMaxX(f.platform()), GetMaxY(f.platform()));
  ClearGaugeHead(f.platform(), f.metrics);
  EXPECT_EQ(f.CountIn(575, 1, 637, 70, 0), 63 * 70);
  EXPECT_EQ(f.At(575, 71), 7);
  EXPECT_EQ(f.At(574, 30), 7);
  ClearStatusArea(f.platform(), f.metrics);
  EXPECT_EQ(f.CountIn(2, 446, 637, 478, 0), 636 * 33);
  EXPECT_EQ(f.At(1, 460), 7);
  EXPECT_EQ(f.At(300, 445), 7);
  EXPECT_EQ(f.At(300, 479), 7);
}

TEST(Frame, UnderlineOfLineOneOn640x480AndByClass) {
  struct Case {
    Adapter adapter;
    int line, x1, y, x2;
  };
  const Case cases[] = {
      {Adapter::Vga, 1, 256, 81, 560},
      {Adapter::Vga, 5, 256, 405, 560},
      {Adapter::Cga, 2, 256, 74, 560},
      {Adapter::Ega, 1, 256, 69, 560},
      // Class 3 starts 30 pixels further right: nearest(719 x 0.4) + 30.
      {Adapter::Herc, 1, 318, 68, 630},
  };
  for (const Case& c : cases) {
    ScreenFixture f(c.adapter);
    SCOPED_TRACE(std::to_string(GetMaxX(f.platform())) + " line " + std::to_string(c.line));
    SetColor(f.platform(), 6);
    DrawUnderline(f.platform(), f.metrics, c.line, 3);
    EXPECT_EQ(GetColor(f.platform()), 6);
    const int width = c.x2 - c.x1 + 1;
    EXPECT_EQ(f.CountIn(c.x1, c.y, c.x2, c.y + 2, 3), width * 3);
    EXPECT_EQ(f.kernel.Count(3), width * 3);
    DrawUnderline(f.platform(), f.metrics, c.line, 0);
    EXPECT_EQ(f.kernel.Count(3), 0);
  }
}

TEST(Frame, AnswerAndFinishedLineAreas) {
  struct Case {
    Adapter adapter;
    int line;
    int answerX1, answerY1, answerX2, answerY2;
    int finishedX2, finishedY2;
  };
  const Case cases[] = {
      // 640x480: left nearest(638 x 203 / 510) = 254; line 1 base 96, box 62.
      {Adapter::Vga, 1, 254, 36, 571, 76, 565, 94},
      // 640x350: left 255, line 2 base 129, box 45; the finished area reaches 4 below.
      {Adapter::Ega, 2, 255, 86, 571, 123, 565, 133},
      // 720x348: left nearest(718 x 0.44) = 316.
      {Adapter::Herc, 1, 316, 26, 643, 64, 636, 67},
      // 640x200: the answer area reaches to one pixel above the base line.
      {Adapter::Cga, 1, 255, 16, 571, 39, 565, 38},
  };
  for (const Case& c : cases) {
    ScreenFixture f(c.adapter);
    SCOPED_TRACE(GetMaxX(f.platform()));
    Platform& p = f.platform();
    // On a grey screen the clearing leaves black exactly the box (x1, y1)-(x2, y2).
    const auto expectCleared = [&](auto clear, const char* what, int x2, int y2) {
      SCOPED_TRACE(what);
      SetFillStyle(p, kSolidFill, 7);
      Bar(p, 0, 0, GetMaxX(p), GetMaxY(p));
      clear(p, f.metrics, c.line);
      const int area = (x2 - c.answerX1 + 1) * (y2 - c.answerY1 + 1);
      EXPECT_EQ(f.CountIn(c.answerX1, c.answerY1, x2, y2, 0), area);
      EXPECT_EQ(f.kernel.Count(0), area);
    };
    expectCleared(ClearAnswerArea, "answer area", c.answerX2, c.answerY2);
    expectCleared(ClearFinishedLine, "finished line", c.finishedX2, c.finishedY2);
  }
}

}  // namespace
}  // namespace kv::test
