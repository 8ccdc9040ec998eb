// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Terms on the graphics screens, with exponent codes drawn as small raised digits
// at the same top edge as the characters around them.

#include <cstdint>

#include "exercise/term_text.h"

namespace kv {

struct Program;

// Size of the raised digits of DrawTermText, whatever the size of the text.
inline constexpr int kRaisedDigitSize = 5;

// Draws text left-aligned with the top-left corner of its first cell at (x, y):
// ordinary characters in `size`, the exponents 1 to 10 as digits in size 5.
// Leaves the program's foreground colour as the drawing colour.
void DrawTermText(Program& program, int size, int x, int y, const TermText& text, uint8_t colour);

// Draws the task of sheet line 1..5 right-aligned against the column of "=" signs,
// in the current drawing colour, then its "=" in yellow; leaves colour 15.
void DrawTaskText(Program& program, const TermText& task, int line);

}  // namespace kv
