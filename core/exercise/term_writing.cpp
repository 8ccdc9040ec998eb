// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/term_writing.h"

namespace kv {

// Builds terms by appending to the caller's text, so calls must follow reading order; exponent 1
// leaves a bare letter, exponent 3 adds one code byte.
void AppendExponent(TermText& text, int exponent) {
  if (exponent >= 2) Append(text, static_cast<char>(ExponentCode(exponent)));
}

void AppendPower(TermText& text, char letter, int exponent) {
  Append(text, letter);
  AppendExponent(text, exponent);
}

void AppendNumber(TermText& text, unsigned value) {
  Append(text, DecimalText(value));
}

}  // namespace kv
