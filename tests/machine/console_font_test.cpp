// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "console/console_font.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace kv {
namespace {

std::array<uint8_t, 16> Rows(uint8_t code) {
  std::array<uint8_t, 16> rows{};
  const uint8_t* glyph = ConsoleGlyph(code);
  for (size_t r = 0; r < rows.size(); ++r) rows[r] = glyph[r];
  return rows;
}

int CountRows(uint8_t code, uint8_t value) {
  int n = 0;
  for (uint8_t row : Rows(code)) n += row == value ? 1 : 0;
  return n;
}

TEST(ConsoleFont, BlanksAndFullBlock) {
  for (uint8_t blank : {0x00, 0x20, 0xFF}) EXPECT_EQ(CountRows(blank, 0x00), 16) << int{blank};
  EXPECT_EQ(CountRows(0xDB, 0xFF), 16);  // full block
}

TEST(ConsoleFont, LineDrawingCharactersSpanTheCell) {
  // '═': two full-width lines and nothing else; '─': one.
  EXPECT_EQ(CountRows(0xCD, 0xFF), 2);
  EXPECT_EQ(CountRows(0xCD, 0x00), 14);
  EXPECT_EQ(CountRows(0xC4, 0xFF), 1);
  EXPECT_EQ(CountRows(0xC4, 0x00), 15);
  // '│': the same pixels in every row, top to bottom.
  const auto bar = Rows(0xB3);
  EXPECT_NE(bar[0], 0);
  for (uint8_t row : bar) EXPECT_EQ(row, bar[0]);
}

TEST(ConsoleFont, EveryOtherCodeHasItsOwnVisibleGlyph) {
  // A wrong or repeated entry of the code page table shows up as a blank or a duplicate.
  std::set<std::array<uint8_t, 16>> seen;
  for (int code = 0; code < 256; ++code) {
    if (code == 0x00 || code == 0x20 || code == 0xFF) continue;
    const auto rows = Rows(static_cast<uint8_t>(code));
    EXPECT_NE(CountRows(static_cast<uint8_t>(code), 0x00), 16) << "blank glyph for " << code;
    EXPECT_TRUE(seen.insert(rows).second) << "duplicate glyph for " << code;
  }
}

TEST(ConsoleFont, UmlautIsItsLetterWithDotsAbove) {
  const auto a = Rows('a');
  const auto umlaut = Rows(0x84);
  int firstRowOfA = 0;
  while (a[firstRowOfA] == 0) ++firstRowOfA;
  bool dotsAbove = false;
  for (int r = 0; r < firstRowOfA; ++r) dotsAbove = dotsAbove || umlaut[r] != 0;
  EXPECT_TRUE(dotsAbove);
  for (int r = firstRowOfA; r < 16; ++r) EXPECT_EQ(umlaut[r], a[r]) << "row " << r;
}

}  // namespace
}  // namespace kv
