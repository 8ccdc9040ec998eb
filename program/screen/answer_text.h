// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Answers and their verdicts on a sheet line: drawn with raised exponents at the
// line's answer position, and never outside the line's answer area, so that
// clearing the area always takes all of it away.

#include <cstdint>

#include "exercise/term_text.h"

namespace kv {

struct Program;

// `text` at the answer position of line 1..5, `shift` pixels to the right (the
// copies of bold text), in the answer text size and `colour`.
void DrawAnswerText(Program& program, int line, int shift, const TermText& text, uint8_t colour);

}  // namespace kv
