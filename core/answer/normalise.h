// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Bringing a typed line and an expected answer into a comparable form: blanks
// out, the line cut into its summands, the letters of a summand sorted, and the
// longest correct beginning of a typed line found.

#include <array>
#include <span>

#include "exercise/term_text.h"

namespace kv {

// Deletes every blank (0x20); the other characters keep their order.
void RemoveBlanks(TermText& text);

// Leaves the number part (sign and digits at the front) in place and, when
// sortLetters is true, sorts the rest as pairs of a letter and the character
// after it, comparing only the first character of each pair. With sortLetters
// false the summand stays as it is.
void NormaliseSummand(TermText& summand, bool sortLetters);

// A line cut into its three summands; `failed` when a binomial line could not be
// cut (exactly one sign, or more than three).
struct SummandSplit {
  std::array<TermText, 3> summands;
  bool failed = false;
};

// In a monomial area (level '1' or '2') the whole line is the first summand. In a
// binomial area the line is cut at its signs into three signed summands (the
// first gets "+" when the line does not begin with a sign); a line with exactly
// one sign or more than three gives three empty summands and fails. Every summand
// is normalised with sortLetters.
SummandSplit SplitSummands(const TermText& line, char level, bool sortLetters);

// The longest beginning of typedLine that agrees with one of the candidates. A
// typed line without a leading sign is compared as if it began with "+", and
// that "+" is not part of the result.
TermText MatchedPrefix(const TermText& typedLine, std::span<const TermText> candidates);

}  // namespace kv
