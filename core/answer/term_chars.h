// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// How the answer operations classify the characters of a term. All tests are on
// unsigned 8-bit codes.

#include <cstdint>

namespace kv {

// Working mark for an exponent 1 that is not written. It lives only inside the
// normalisation of one summand and is never part of a result.
inline constexpr uint8_t kImplicitExponentMark = 0xEF;

constexpr bool IsSignChar(uint8_t c) {
  return c == '+' || c == '-';
}

// Sign and digits: what may stand in the number part at the front of a summand.
constexpr bool IsNumberChar(uint8_t c) {
  return IsSignChar(c) || (c >= '0' && c <= '9');
}

// Everything that is not a letter: the number characters, the working mark and
// the exponent codes (the whole range 0xEF..0xFF).
constexpr bool IsTermSymbolChar(uint8_t c) {
  return IsNumberChar(c) || c >= kImplicitExponentMark;
}

// Any other character counts as a variable.
constexpr bool IsLetterChar(uint8_t c) {
  return !IsTermSymbolChar(c);
}

// Areas '1' and '2' train monomials; every other area trains binomials.
constexpr bool IsMonomialArea(char level) {
  return level == '1' || level == '2';
}

}  // namespace kv
