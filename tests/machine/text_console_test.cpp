// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include <gtest/gtest.h>

#include "run/platform.h"

namespace kv {
namespace {

// Writes to an 80 by 25 text screen and compares the visible rows, the cursor and the colour
// attribute. Each test starts with a freshly initialised platform, and later calls build on the
// cursor and attribute that earlier ones left. Columns and rows count from 1, and row texts come
// without trailing blanks.
struct Console {
  Console() { InitPlatform(p, backend, Adapter::Vga); }
  std::string Row(int row) const { return VisibleRowText(p.console, row); }
  NullBackend backend;
  Platform p;
};

TEST(TextConsole, WrapsAfterColumnEightyAndScrollsPastRowTwentyFive) {
  Console c;
  GotoXY(c.p, 75, 1);
  // Columns 75 to 80 take six letters; the other two wrap, which leaves the cursor in column 3.
  Write(c.p, "abcdefgh");
  EXPECT_EQ(c.Row(1), std::string(74, ' ') + "abcdef");
  EXPECT_EQ(c.Row(2), "gh");
  EXPECT_EQ(WhereX(c.p), 3);
  EXPECT_EQ(WhereY(c.p), 2);
  // Writing the 80th character of row 25 wraps past the last row and scrolls once.
  GotoXY(c.p, 1, 25);
  // Stops one short of the edge: the cursor is in column 80 and nothing has scrolled yet.
  Write(c.p, std::string(79, 'z'));
  EXPECT_EQ(c.Row(2), "gh");
  Write(c.p, "!");
  EXPECT_EQ(c.Row(1), "gh");
  EXPECT_EQ(c.Row(24), std::string(79, 'z') + "!");
  EXPECT_EQ(c.Row(25), "");
  EXPECT_EQ(WhereX(c.p), 1);
  EXPECT_EQ(WhereY(c.p), 25);
  WriteLn(c.p, "end");
  EXPECT_EQ(c.Row(23), std::string(79, 'z') + "!");
  EXPECT_EQ(c.Row(24), "end");
}

TEST(TextConsole, TwentyFourFullRowsLeaveTheCursorOnRowTwentyFive) {
  Console c;
  for (int row = 1; row <= 24; ++row)
    Write(c.p, std::string(80, static_cast<char>('A' + row % 26)));
  EXPECT_EQ(WhereX(c.p), 1);
  EXPECT_EQ(WhereY(c.p), 25);
  EXPECT_EQ(c.Row(1), std::string(80, 'B')) << "nothing scrolled";
}

TEST(TextConsole, ColoursBlinkAndBackground) {
  Console c;
  struct Case {
    int colour;
    uint8_t attribute;
  };
  // Starting from white on blue.
  for (const Case& t :
       {Case{14, 0x1E}, Case{15 + 128, 0x9F}, Case{20, 0x94}, Case{16, 0x90}, Case{0, 0x10}}) {
    // The low four bits are the text colour, the next three the background, the top bit blinking.
    // Colours above 15 blink: 20 is 16 + 4, so 0x1F becomes 0x94.
    SetTextAttr(c.p, 0x1F);
    TextColor(c.p, t.colour);
    EXPECT_EQ(TextAttr(c.p), t.attribute) << t.colour;
  }
  SetTextAttr(c.p, 0x8E);
  TextBackground(c.p, 12);
  EXPECT_EQ(TextAttr(c.p), 0xCE) << "background 12 mod 8, blink kept";
  SetTextAttr(c.p, 0x07);
  HighVideo(c.p);
  EXPECT_EQ(TextAttr(c.p), 0x0F);
  NormVideo(c.p);
  EXPECT_EQ(TextAttr(c.p), 0x07);
}

TEST(TextConsole, VisibleTextHidesBlackOnBlackAndSpeaksUtf8) {
  Console c;
  Write(c.p, "F\x81r");
  SetTextAttr(c.p, 0x00);
  // Hidden characters still take up their six columns, seen as blanks.
  Write(c.p, "hidden");
  SetTextAttr(c.p, 0x0E);
  Write(c.p, "\xCD\xFD");
  EXPECT_EQ(c.Row(1), "Für      ═²");
}

TEST(TextConsole, GotoOutsideTheScreenIsIgnored) {
  Console c;
  GotoXY(c.p, 5, 6);
  // A bad column must also leave the row alone, although row 1 is valid.
  GotoXY(c.p, 81, 1);
  GotoXY(c.p, 1, 0);
  EXPECT_EQ(WhereX(c.p), 5);
  EXPECT_EQ(WhereY(c.p), 6);
}

}  // namespace
}  // namespace kv
