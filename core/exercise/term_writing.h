// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Small writing steps shared by the exercise generators: a letter with its
// exponent, a bare exponent, a number.

#include "exercise/term_text.h"

namespace kv {

// Appends the exponent code of `exponent`; an exponent of 1 (or less) is not written.
void AppendExponent(TermText& text, int exponent);
// Appends `letter` followed by the code of `exponent` (none for exponent 1).
void AppendPower(TermText& text, char letter, int exponent);
// Appends the decimal text of a non-negative number.
void AppendNumber(TermText& text, unsigned value);

}  // namespace kv
