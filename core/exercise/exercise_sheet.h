// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
#include <array>

#include "exercise/term_text.h"

namespace kv {

struct SheetLine {
  TermText task;
  TermText expected;  // square of the first term, middle term, square of the second term
};

inline constexpr int kSheetLines = 5;

struct ExerciseSheet {
  std::array<SheetLine, kSheetLines> lines;  // line k is lines[k - 1]
};

inline SheetLine& Line(ExerciseSheet& sheet, int k) {
  return sheet.lines.at(static_cast<std::size_t>(k - 1));
}
inline const SheetLine& Line(const ExerciseSheet& sheet, int k) {
  return sheet.lines.at(static_cast<std::size_t>(k - 1));
}

}  // namespace kv
