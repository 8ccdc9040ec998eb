// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/random_blocks.h"

#include <algorithm>
#include <stdexcept>

#include "exercise/term_writing.h"

namespace kv {

// Supplies the random and text pieces from which exercise lines are assembled. The random pieces
// draw from the caller's source and come back as new texts, while bracketing and the squared mark
// change the caller's text in place. Brackets have to be set before the mark if it is to cover the
// whole term.
TermText RandomDigitText(bool allowOne, RandomSource& random) {
  const int digit = allowOne ? 1 + random.DrawBelow(9) : 2 + random.DrawBelow(8);
  return MakeTermText(std::string(1, static_cast<char>('0' + digit)));
}

TermText RandomLetter(char lo, char hi, RandomSource& random) {
  const bool onlyExcluded = lo == hi && (lo == 'l' || lo == 'o');
  // A range of 'l' alone would otherwise redraw forever. Longer ranges hold another letter, since
  // 'l' and 'o' are not neighbours.
  if (lo > hi || onlyExcluded) {
    throw std::invalid_argument("RandomLetter: the range holds no admitted letter");
  }
  for (;;) {
    const char letter = static_cast<char>(lo + random.DrawBelow(hi - lo + 1));
    if (letter != 'l' && letter != 'o') return MakeTermText(std::string(1, letter));
  }
}

TermText RandomExponentCode(int lo, int hi, RandomSource& random) {
  if (lo < 1 || lo > hi || hi > 4) {
    throw std::invalid_argument("RandomExponentCode: the range must lie within 1 to 4");
  }
  TermText code;
  AppendExponent(code, lo + random.DrawBelow(hi - lo + 1));
  return code;
}

void Parenthesise(TermText& text) {
  TermText bracketed = MakeTermText("(");
  Append(bracketed, text);
  Append(bracketed, ')');
  text = bracketed;
}

void AppendSquare(TermText& text) {
  Append(text, static_cast<char>(ExponentCode(2)));
}

int CountVariables(std::string_view firstPattern, std::string_view secondPattern) {
  // For "+VA" and "SVA" the sum is 2, which makes MakeBinomialFromPatterns start its letter window
  // with 'x' as the upper end.
  const auto count = [](std::string_view pattern) {
    return static_cast<int>(std::count(pattern.begin(), pattern.end(), 'V'));
  };
  return count(firstPattern) + count(secondPattern);
}

}  // namespace kv
