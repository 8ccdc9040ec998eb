// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Terms with raised exponents: sizes, positions and colours of every character,
// and the column of "=" signs of the tasks.
#include "screen/term_drawing.h"

#include <gtest/gtest.h>

#include "support/program/screen_fixture.h"

namespace kv::test {
namespace {

// Checks how terms are drawn character by character, from the trace of texts and from the pixels.
// DrawTermText starts at a given place and turns codes from 0xF1 on into small raised digits;
// DrawTaskText sets a task to the left of the "=" column. DrawTask separates the task's characters
// from the sign for the tests. The expected places are added up from the stroke font's widths,
// since the size of a character decides where the next one starts.
int Width(const ScreenFixture& f, char c, int size) {
  return StrokeCharWidth(f.kernel.platform.graphics.smallFont, static_cast<uint8_t>(c), size);
}

TEST(DrawTermText, RaisedDigitsInSizeFiveAtTheSameTopEdge) {
  ScreenFixture f;
  f.StartTrace();
  // The literal is split because a hex escape takes in all hex digits that follow, and "b" is one.
  // 0xF4 comes out as "4" and 0xF2 as "2", both in size 5.
  DrawTermText(f.program, 7, 100, 50,
               MakeTermText("9a\xF4"
                            "b\xF2"),
               12);
  const auto t = f.Texts();
  ASSERT_EQ(t.size(), 5u);
  const char chars[] = {'9', 'a', '4', 'b', '2'};
  const int sizes[] = {7, 7, 5, 7, 5};
  int x = 100;
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i].text, std::string(1, chars[i]));
    EXPECT_EQ(t[i].Size(), sizes[i]);
    EXPECT_EQ(t[i].X(), x);
    EXPECT_EQ(t[i].Y(), 50);
    EXPECT_EQ(t[i].Colour(), 12);
    // Each step uses the width in the size the character was drawn in, so a raised digit moves x
    // by less than a normal one would.
    x += Width(f, chars[i], sizes[i]);
  }
  EXPECT_LT(Width(f, '4', 5), Width(f, '4', 7));
  // The text was drawn in 12, so 15 here shows that the foreground colour was put back.
  EXPECT_EQ(GetColor(f.platform()), 15);
}

// 0xF1 to 0xF9 stand for the digits 1 to 9 and 0xFA for 0, while 0xF0 is no exponent. The raised
// digits keep size 5 although the term is drawn in 8 here and in 7 above.
TEST(DrawTermText, CodesOutsideTheExponentsOfATerm) {
  ScreenFixture f;
  f.StartTrace();
  DrawTermText(f.program, 8, 10, 20, MakeTermText("\xF0\xF1\xF9\xFA"), 15);
  const auto t = f.Texts();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, "\xF0");  // the font's own character, in the normal size
  EXPECT_EQ(t[0].Size(), 8);
  EXPECT_EQ(t[1].text, "1");
  EXPECT_EQ(t[1].Size(), 5);
  EXPECT_EQ(t[2].text, "9");
  EXPECT_EQ(t[3].text, "0");
  EXPECT_EQ(t[3].Size(), 5);
}

// The foreground is set to 7 so that putting it back can be told from a fixed white. Each blank is
// still a text of its own in the trace, 22 in all, but sets no pixel.
TEST(DrawTermText, BlanksAndEmptyTextDrawNothingAndLeaveTheForeground) {
  for (const std::string& text : {std::string(22, ' '), std::string()}) {
    ScreenFixture f;
    f.state.display.foreColour = 7;
    f.StartTrace();
    DrawTermText(f.program, 8, 20, 30, MakeTermText(text), 12);
    EXPECT_EQ(f.kernel.Count(0), 640 * 480);
    EXPECT_EQ(f.Texts().size(), text.size());
    EXPECT_EQ(GetColor(f.platform()), 7);
  }
}

// Drawing over a term has to hit the same pixels each time, as black is also the way to erase it.
// A shift of one pixel would leave traces in either comparison.
TEST(DrawTermText, DrawingInBlackThenWhiteShowsTheTextOnce) {
  const TermText text = MakeTermText("x\xF2-10x+25");
  ScreenFixture once;
  DrawTermText(once.program, 8, 259, 48, text, 15);
  ScreenFixture twice;
  DrawTermText(twice.program, 8, 259, 48, text, 0);
  DrawTermText(twice.program, 8, 259, 48, text, 15);
  DrawTermText(twice.program, 8, 259, 48, text, 15);
  // Without this check two empty screens would count as equal.
  EXPECT_GT(once.kernel.Count(15), 50);
  EXPECT_EQ(twice.platform().graphics.pixels, once.platform().graphics.pixels);
  // Black over it erases it again.
  DrawTermText(twice.program, 8, 259, 48, text, 0);
  EXPECT_EQ(twice.kernel.Count(0), 640 * 480);
}

struct TaskDrawing {
  std::vector<TraceLine> task;  // the task's characters
  TraceLine equals;
  int end = 0;  // x where the task's last character ends
};

// The "=" is the last text drawn, so it is taken off the end of the list and the task's own
// characters remain. The colour is set beforehand because DrawTaskText is given none and draws the
// task in the current one. The list has to hold at least one character besides the sign.
TaskDrawing DrawTask(ScreenFixture& f, const std::string& task, int line) {
  f.StartTrace();
  SetColor(f.platform(), 15);
  DrawTaskText(f.program, MakeTermText(task), line);
  TaskDrawing d;
  d.task = f.Texts();
  d.equals = d.task.back();
  d.task.pop_back();
  const TraceLine& last = d.task.back();
  d.end = last.X() + Width(f, last.text.size() == 1 ? last.text[0] : '?', last.Size());
  return d;
}

TEST(DrawTaskText, RightAlignedBeforeTheColumnOfEquals) {
  for (Adapter adapter : {Adapter::Cga, Adapter::Ega, Adapter::Herc, Adapter::Vga}) {
    ScreenFixture f(adapter);
    const ScreenMetrics& m = f.metrics;
    SCOPED_TRACE(static_cast<int>(m.screenClass));
    const int right = m.taskBaseX + m.taskOffsetX;
    const int e = m.exponentTextSize;
    // A raised digit is measured in the exponent size but drawn one size smaller, and this is the
    // gap that each one leaves before the column.
    const int shortfall = Width(f, '2', e) - Width(f, '2', e - 1);

    // (3a²)² on line 2: two raised digits, each measured in the exponent size but
    // drawn, and advanced over, one size smaller.
    const TaskDrawing a = DrawTask(f, "(3a\xF2)\xF2", 2);
    ASSERT_EQ(a.task.size(), 6u);
    const int y2 = LineTextTop(m, 2);
    for (const TraceLine& t : a.task) {
      EXPECT_EQ(t.Y(), y2);
      EXPECT_EQ(t.Colour(), 15);
    }
    EXPECT_EQ(a.task[0].Size(), m.taskTextSize);
    EXPECT_EQ(a.task[3].text, "2");
    EXPECT_EQ(a.task[3].Size(), e - 1);
    EXPECT_EQ(a.task[5].Size(), e - 1);
    EXPECT_EQ(a.task[4].X(), a.task[3].X() + Width(f, '2', e - 1));
    // Two raised digits, two gaps. The "=" does not move with them and stays at right + 2.
    EXPECT_EQ(a.end, right - 2 * shortfall);
    EXPECT_GT(shortfall, 0);
    EXPECT_EQ(a.equals.text, "=");
    EXPECT_EQ(a.equals.X(), right + 2);
    EXPECT_EQ(a.equals.Y(), y2);
    EXPECT_EQ(a.equals.Size(), m.taskTextSize);
    // Screen classes with an odd number get the sign in white, the others in yellow; the task
    // itself stays in 15 on both.
    EXPECT_EQ(a.equals.Colour(), m.screenClass % 2 == 1 ? 15 : 14);
    EXPECT_EQ(GetColor(f.platform()), 15);

    // 7² on line 5: short of the column by exactly one difference of widths.
    const TaskDrawing b = DrawTask(f, "7\xF2", 5);
    ASSERT_EQ(b.task.size(), 2u);
    // The start is set back by the full exponent width. The smaller digit then ends at right -
    // W(e) + W(e - 1), which is right - shortfall.
    EXPECT_EQ(b.task[0].X(), right - Width(f, '7', m.taskTextSize) - Width(f, '2', e));
    EXPECT_EQ(b.end, right - shortfall);
    EXPECT_EQ(b.equals.X(), right + 2);
    EXPECT_EQ(b.equals.Y(), LineTextTop(m, 5));

    // Without exponents the task ends on the column itself.
    const TaskDrawing c = DrawTask(f, "(a-b)", 1);
    EXPECT_EQ(c.end, right);
  }
}

TEST(DrawTaskText, EqualsInWhiteOnAMonochromeColourDisplay) {
  ScreenFixture f(Adapter::Vga, "sw");
  SetColor(f.platform(), 15);
  // The colour read here is that of the sign and not of the raised 2 before it, as DrawTask has
  // already separated the two.
  const TaskDrawing d = DrawTask(f, "(x+5)\xF2", 3);
  EXPECT_EQ(d.equals.Colour(), 15);
}

}  // namespace
}  // namespace kv::test
