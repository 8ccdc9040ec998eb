// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Entries of known heights set in rows over as many pages as they need: one
// entry to a row (the answer key) or two side by side (tasks with writing
// space), each row as tall as its tallest entry, numbered across. Text that
// reads across a page so keeps its order when a PDF reader extracts it.

#include <cstddef>
#include <vector>

namespace kv {

struct ColumnFrame {
  double firstHeight = 0;  // height of the rows' area on the first page
  double height = 0;       // on every further page
  // A part that fits one page sets its rows on an even grid, each as tall as the
  // tallest if the page has room, and adds at most this much below each, so
  // that a short sheet uses its page.
  double mostExtraGap = 0;
};

struct ColumnPlacement {
  std::size_t entry = 0;
  int column = 0;  // 0 .. entries per row - 1
  double top = 0;  // from the top of the rows' area
  double height = 0;
};

struct ColumnPage {
  std::vector<ColumnPlacement> placements;  // in the order of the entries
};

// Entries 1 and 2 side by side (for two to a row), then 3 and 4, and so on; a
// page takes as many rows as fit, one at least, so a row taller than the page
// stands alone on it (the caller keeps entries smaller). Every entry once, in
// order.
std::vector<ColumnPage> LayOutRows(const std::vector<double>& heights, std::size_t entriesPerRow,
                                   const ColumnFrame& frame);

}  // namespace kv
