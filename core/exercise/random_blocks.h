// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The random building blocks every exercise generator makes its choices with:
// a coefficient digit, a variable letter, an exponent code, bracketing, the
// squared mark and the variable count of a pattern pair.

#include <string_view>

#include "exercise/random.h"
#include "exercise/term_text.h"

namespace kv {

// One digit: "1".."9" when allowOne, else "2".."9". One integer draw.
TermText RandomDigitText(bool allowOne, RandomSource& random);

// One letter from lo to hi that is neither "l" nor "o"; a draw that hits "l" or
// "o" is repeated. The range must hold at least one such letter (lo <= hi).
TermText RandomLetter(char lo, char hi, RandomSource& random);

// The exponent code of an exponent drawn from lo to hi (1 <= lo <= hi <= 4), or
// the empty text when the exponent is 1. One integer draw.
TermText RandomExponentCode(int lo, int hi, RandomSource& random);

// text := "(" + text + ")"
void Parenthesise(TermText& text);
// text := text + the exponent code for 2
void AppendSquare(TermText& text);

// The number of "V" instructions in the two patterns together.
int CountVariables(std::string_view firstPattern, std::string_view secondPattern);

}  // namespace kv
