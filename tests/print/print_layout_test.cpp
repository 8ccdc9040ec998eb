// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/column_layout.h"
#include "pdf/printed_text.h"

namespace {

using kv::ByteRange;
using kv::ColumnFrame;
using kv::ColumnPage;
using kv::ColumnPlacement;

// Checks how terms become printable text and how entries of given heights are placed on pages. The
// term test compares UTF-8 text together with the byte ranges to be raised. The layout tests pass
// heights, entries per row and a ColumnFrame to LayOutRows; the frame gives the height of the
// first page, that of later pages and the largest extra gap between rows. ExpectSoundLayout holds
// the rules common to ordinary layouts, and the other tests add exact positions worked out by
// hand.
TEST(PrintedTerm, RaisesEveryExponentDigitAndSetsTrueMinusSigns) {
  struct Case {
    const char* term;
    std::string utf8;
    std::vector<ByteRange> raised;
  };
  // Ranges are half-open and count bytes, not characters. In the first case the minus sign takes
  // bytes 1 to 3, so the exponent after a is byte 6 and the one after the bracket byte 10. Plain
  // digits, as in 49, are not raised. The third literal is split because a b straight after \xF2
  // would be read as another hex digit.
  const Case cases[] = {
      {"(-3a\xF2+b)\xF2", "(\u22123a2+b)2", {{6, 7}, {10, 11}}},
      {"x\xF2y\xF3z\xF9", "x2y3z9", {{1, 2}, {3, 4}, {5, 6}}},
      {"9a\xF4-6a\xF2"
       "b+b\xF2",
       "9a4\u22126a2b+b2",
       {{2, 3}, {8, 9}, {12, 13}}},
      {"49", "49", {}},
      {"a\x01", "a\uFFFD", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const kv::PrintedText text = kv::PrintedTerm(kv::MakeTermText(c.term));
    EXPECT_EQ(text.utf8, c.utf8);
    EXPECT_EQ(text.raised, c.raised);
  }
  kv::PrintedText line;
  kv::AppendPlain(line, "12. ");
  kv::AppendTerm(line, kv::MakeTermText("a\xF2"));
  EXPECT_EQ(line.utf8, "12. a2");
  // The range counts from the start of the whole line: four bytes of plain text and the letter a
  // put the exponent at byte 5.
  EXPECT_EQ(line.raised, (std::vector<ByteRange>{{5, 6}}));
}

// What every layout must keep: each entry once and in order, inside the columns
// of its page, none overlapping another.
void ExpectSoundLayout(const std::vector<ColumnPage>& pages, const std::vector<double>& heights,
                       const ColumnFrame& frame) {
  // Runs on across pages, so an entry skipped, repeated or out of order fails at once; the
  // comparison after the loops catches entries missing at the end.
  std::size_t next = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const double height = p == 0 ? frame.firstHeight : frame.height;
    ASSERT_FALSE(pages[p].placements.empty());
    for (const ColumnPlacement& place : pages[p].placements) {
      ASSERT_EQ(place.entry, next++);
      EXPECT_EQ(place.height, heights[place.entry]);
      EXPECT_GE(place.top, 0);
      // The tolerance is for rounding: gaps such as 200/9 are not exact in binary, and a last row
      // meant to end at the page's edge may pass it by a hair.
      EXPECT_LE(place.top + place.height, height + 1e-9) << "entry " << place.entry;
      for (const ColumnPlacement& other : pages[p].placements) {
        if (&other == &place || other.column != place.column) continue;
        // Edges may touch, since rows without a gap start exactly where the one above ends.
        const bool apart =
            other.top >= place.top + place.height || place.top >= other.top + other.height;
        EXPECT_TRUE(apart) << place.entry << " and " << other.entry;
      }
    }
  }
  EXPECT_EQ(next, heights.size());
}

std::vector<double> MixedHeights(std::size_t count) {
  std::vector<double> heights;
  // The period of three against two to a row gives rows with the taller entry left, with it right,
  // and with both alike.
  for (std::size_t i = 0; i < count; ++i) heights.push_back(i % 3 == 0 ? 59 : 33.5);
  return heights;
}

TEST(LayOutRows, PairsEntriesInRowsAsTallAsTheTallerOne) {
  const ColumnFrame frame{160, 650, 0};  // too low for an even grid of three rows of 60
  // Rows are 60, 45 and 50 tall, so they start at 0, 60 and 105 and end at 155, inside the 160 of
  // the first page.
  const std::vector<double> heights = {30, 60, 45, 20, 50};
  const std::vector<ColumnPage> pages = kv::LayOutRows(heights, 2, frame);
  ExpectSoundLayout(pages, heights, frame);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<ColumnPlacement>& p = pages[0].placements;
  EXPECT_EQ(p[0].column, 0);
  EXPECT_EQ(p[1].column, 1);
  EXPECT_EQ(p[1].top, 0);
  EXPECT_EQ(p[2].top, 60);
  EXPECT_EQ(p[3].top, 60);
  EXPECT_EQ(p[4].top, 105);
  EXPECT_EQ(p[4].column, 0);
}

// A part that fits one page spreads its rows on an even grid, at most by the
// frame's extra gap; a part of several pages keeps them close.
TEST(LayOutRows, SpreadsAShortSheetOverItsPageOnly) {
  const std::vector<double> uneven = {40, 60, 40, 40, 40, 40};
  const std::vector<ColumnPage> grid = kv::LayOutRows(uneven, 2, {600, 650, 10});
  ASSERT_EQ(grid.size(), 1u);
  EXPECT_EQ(grid[0].placements[2].top, 70);
  EXPECT_EQ(grid[0].placements[4].top, 140);
  EXPECT_EQ(grid[0].placements[4].height, 40) << "an entry keeps its own height";
  // The rows need 60 + 40 + 40 = 140 of 145, while a grid of three times 60 would not fit. The
  // spare 5 is shared by two gaps, so the second row starts at 60 + 2.5.
  const std::vector<ColumnPage> tight = kv::LayOutRows(uneven, 2, {145, 650, 10});
  EXPECT_EQ(tight[0].placements[2].top, 62.5) << "no room for the grid";

  const std::vector<double> heights(20, 40);
  // Ten rows of 40 leave 200 of 600 for nine gaps, about 22.2 each and below the limit of 25; the
  // last row ends at the page's foot. With 900 the share would be 55.6, so the limit holds and
  // rows are 65 apart.
  const std::vector<ColumnPage> spread = kv::LayOutRows(heights, 2, {600, 650, 25});
  ASSERT_EQ(spread.size(), 1u);
  EXPECT_DOUBLE_EQ(spread[0].placements[2].top, 40 + 200.0 / 9);
  EXPECT_DOUBLE_EQ(spread[0].placements[18].top, 9 * (40 + 200.0 / 9));
  const std::vector<ColumnPage> capped = kv::LayOutRows(heights, 2, {900, 900, 25});
  EXPECT_DOUBLE_EQ(capped[0].placements[2].top, 65);
  const std::vector<double> many(60, 40);
  const std::vector<ColumnPage> pages = kv::LayOutRows(many, 2, {600, 650, 25});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].placements[2].top, 40);
  EXPECT_EQ(pages[1].placements[2].top, 40);
}

TEST(ColumnLayouts, KeepEveryEntryOnceInsideItsPage) {
  for (const std::size_t count : {1u, 2u, 19u, 20u, 21u, 333u, 1000u}) {
    SCOPED_TRACE("count " + std::to_string(count));
    const std::vector<double> heights = MixedHeights(count);
    const ColumnFrame frame{560, 640, 10};
    for (const std::size_t perRow : {1u, 2u}) {
      ExpectSoundLayout(kv::LayOutRows(heights, perRow, frame), heights, frame);
    }
  }
}

// A row taller than a page stands alone on it and the layout goes on.
TEST(ColumnLayouts, ARowTallerThanAPageStandsAlone) {
  // ExpectSoundLayout is not used here, since the entry of 700 must stick out of its page of 600.
  // In pairs it makes the first row 700 tall, and entry 2 moves to the second page.
  const std::vector<double> heights = {10, 700, 10};
  const std::vector<ColumnPage> single = kv::LayOutRows(heights, 1, {600, 600, 0});
  ASSERT_EQ(single.size(), 3u);
  EXPECT_EQ(single[1].placements.at(0).entry, 1u);
  const std::vector<ColumnPage> pairs = kv::LayOutRows(heights, 2, {600, 600, 0});
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1].placements.at(0).entry, 2u);
}

TEST(LayOutRows, OneToARowStacksTheEntries) {
  const std::vector<double> heights(100, 15.5);
  // The first page holds 38 lines, as 39 would need 604.5; the second holds 40, which fill its 620
  // exactly, so a row that just fits must not be moved on.
  const std::vector<ColumnPage> pages = kv::LayOutRows(heights, 1, {600, 620, 6});
  ASSERT_EQ(pages.size(), 3u);  // 38, 40 and 22 lines
  EXPECT_EQ(pages[0].placements.size(), 38u);
  EXPECT_EQ(pages[1].placements.size(), 40u);
  EXPECT_EQ(pages[2].placements.back().top, 21 * 15.5);
  for (const ColumnPage& page : pages) {
    for (const ColumnPlacement& place : page.placements) EXPECT_EQ(place.column, 0);
  }
}

}  // namespace
