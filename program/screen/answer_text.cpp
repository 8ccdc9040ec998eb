// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "screen/answer_text.h"

#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/term_drawing.h"
#include "state/program.h"

namespace kv {

// Sets the clip to the line's answer area for this one text and resets it afterwards, so a shifted
// or overlong text is cut at the edge and later drawing is unaffected.
void DrawAnswerText(Program& program, int line, int shift, const TermText& text, uint8_t colour) {
  const ScreenMetrics& m = program.metrics;
  SetClipRect(program.platform, AnswerArea(m, line));
  DrawTermText(program, AnswerTextSize(m), AnswerLeft(m) + shift, LineTextTop(m, line), text,
               colour);
  ResetClipRect(program.platform);
}

}  // namespace kv
