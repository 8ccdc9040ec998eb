// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "pdf/column_layout.h"

#include <algorithm>
#include <utility>

namespace kv {
namespace {

// The end of the run of rows from `begin` that fits into `height`, one at least.
std::size_t FillPage(const std::vector<double>& rows, std::size_t begin, double height) {
  std::size_t end = begin;
  double used = 0;
  while (end < rows.size() && (end == begin || used + rows[end] <= height)) {
    used += rows[end];
    ++end;
  }
  return end;
}

std::vector<double> RowHeights(const std::vector<double>& heights, std::size_t entriesPerRow) {
  std::vector<double> rows;
  for (std::size_t i = 0; i < heights.size(); i += entriesPerRow) {
    const auto end =
        heights.begin() + static_cast<std::ptrdiff_t>(std::min(i + entriesPerRow, heights.size()));
    rows.push_back(*std::max_element(heights.begin() + static_cast<std::ptrdiff_t>(i), end));
  }
  return rows;
}

// The space added below each row of a part that fits one page.
double ExtraRowGap(const std::vector<double>& rows, const ColumnFrame& frame) {
  if (rows.size() < 2) return 0;
  double used = 0;
  for (const double row : rows) used += row;
  const double spare = frame.firstHeight - used;
  return std::clamp(spare / static_cast<double>(rows.size() - 1), 0.0, frame.mostExtraGap);
}

// A part on one page sets its rows on an even grid where the page has room: each
// row as tall as the tallest.
void EvenOutOnePage(std::vector<double>& rows, const ColumnFrame& frame) {
  if (rows.empty()) return;
  const double tallest = *std::max_element(rows.begin(), rows.end());
  if (tallest * static_cast<double>(rows.size()) <= frame.firstHeight) {
    std::fill(rows.begin(), rows.end(), tallest);
  }
}

}  // namespace

std::vector<ColumnPage> LayOutRows(const std::vector<double>& heights, std::size_t entriesPerRow,
                                   const ColumnFrame& frame) {
  entriesPerRow = std::max<std::size_t>(1, entriesPerRow);
  std::vector<double> rows = RowHeights(heights, entriesPerRow);
  EvenOutOnePage(rows, frame);
  std::vector<ColumnPage> pages;
  std::size_t begin = 0;
  while (begin < rows.size()) {
    const double height = pages.empty() ? frame.firstHeight : frame.height;
    const std::size_t end = FillPage(rows, begin, height);
    const double gap = pages.empty() && end == rows.size() ? ExtraRowGap(rows, frame) : 0.0;
    ColumnPage page;
    double top = 0;
    for (std::size_t row = begin; row < end; ++row) {
      const std::size_t last = std::min((row + 1) * entriesPerRow, heights.size());
      for (std::size_t entry = row * entriesPerRow; entry < last; ++entry) {
        page.placements.push_back(
            {entry, static_cast<int>(entry % entriesPerRow), top, heights[entry]});
      }
      top += rows[row] + gap;
    }
    pages.push_back(std::move(page));
    begin = end;
  }
  return pages;
}

}  // namespace kv
