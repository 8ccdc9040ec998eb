// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "screen/term_drawing.h"

#include <string_view>

#include "colour/palette.h"
#include "screen/layout.h"
#include "state/program.h"
#include "ui/colour_scheme.h"

namespace kv {
namespace {

std::string_view OneChar(const char& c) {
  return std::string_view(&c, 1);
}

constexpr uint8_t kLargestExponentCode = ExponentCode(kLargestDoubledExponent);

// The digit a raised exponent code stands for: the exponents 0 and 10 as "0".
// Codes above the exponent 10 never occur in a term; both routines draw them as
// ordinary characters.
char RaisedDigit(uint8_t code) {
  return static_cast<char>('0' + ExponentOf(code) % 10);
}

bool IsRaisedInTerm(uint8_t c) {
  return c >= ExponentCode(1) && c <= kLargestExponentCode;
}
bool IsRaisedInTask(uint8_t c) {
  return c >= ExponentCode(0) && c <= kLargestExponentCode;
}

}  // namespace

void DrawTermText(Program& program, int size, int x, int y, const TermText& text, uint8_t colour) {
  Platform& p = program.platform;
  SetTextStyle(p, kSmallFont, 0, size);
  SetColor(p, colour);
  for (const char& ch : text.chars) {
    const uint8_t c = static_cast<uint8_t>(ch);
    int width = 0;
    if (IsRaisedInTerm(c)) {
      const char digit = RaisedDigit(c);
      SetTextStyle(p, kSmallFont, 0, kRaisedDigitSize);
      width = TextWidth(p, OneChar(digit));
      OutTextXY(p, x, y, OneChar(digit));
    } else {
      SetTextStyle(p, kSmallFont, 0, size);
      width = TextWidth(p, OneChar(ch));
      OutTextXY(p, x, y, OneChar(ch));
    }
    x += width;
  }
  SetColor(p, program.state.display.foreColour);
}

void DrawTaskText(Program& program, const TermText& task, int line) {
  Platform& p = program.platform;
  const ScreenMetrics& m = program.metrics;
  const int right = m.taskBaseX + m.taskOffsetX;
  const int y = LineTextTop(m, line);

  // The raised digits are measured one size larger than they are drawn, so a task
  // with exponents ends a little short of the column; the "=" stays on it.
  int total = 0;
  for (const char& ch : task.chars) {
    const uint8_t c = static_cast<uint8_t>(ch);
    if (IsRaisedInTask(c)) {
      SetTextStyle(p, kSmallFont, 0, m.exponentTextSize);
      total += TextWidth(p, OneChar(RaisedDigit(c)));
    } else {
      SetTextStyle(p, kSmallFont, 0, m.taskTextSize);
      total += TextWidth(p, OneChar(ch));
    }
  }

  int remaining = total;
  for (const char& ch : task.chars) {
    const uint8_t c = static_cast<uint8_t>(ch);
    MoveTo(p, right - remaining, y);
    if (IsRaisedInTask(c)) {
      const char digit = RaisedDigit(c);
      SetTextStyle(p, kSmallFont, 0, m.exponentTextSize - 1);
      OutText(p, OneChar(digit));
      remaining -= TextWidth(p, OneChar(digit));
    } else {
      SetTextStyle(p, kSmallFont, 0, m.taskTextSize);
      OutText(p, OneChar(ch));
      remaining -= TextWidth(p, OneChar(ch));
    }
  }

  SetTextStyle(p, kSmallFont, 0, m.taskTextSize);
  SetColor(p, ColourScheme::Yellow(program.state.display, m));
  OutTextXY(p, right + 2, y, "=");
  SetColor(p, kWhite);
}

}  // namespace kv
