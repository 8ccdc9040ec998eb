// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A text screen as its text dump holds it, written by the rows that hold text.

#include <string>
#include <utility>
#include <vector>

namespace kv::test {

// The 25 rows of a text screen: the rows given by number (from 1, as the screen
// counts them) with their text, every other row empty.
inline std::vector<std::string> ScreenRows(const std::vector<std::pair<int, std::string>>& rows) {
  std::vector<std::string> screen(25);
  for (const auto& [row, text] : rows) screen.at(static_cast<std::size_t>(row - 1)) = text;
  return screen;
}

}  // namespace kv::test
