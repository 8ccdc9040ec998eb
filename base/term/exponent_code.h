// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The exponent codes of a term's text: the byte 0xF0 + n stands for the exponent
// n, which stands raised after its variable. A typed answer holds 0xF2..0xF9 (the
// exponents 2 to 9); a square doubles an exponent up to 5, so a result holds
// 0xFA, the exponent 10, at most.

#include <cstdint>

namespace kv {

inline constexpr uint8_t kExponentBase = 0xF0;
inline constexpr int kLargestTypedExponent = 9;
inline constexpr int kLargestDoubledExponent = 10;

constexpr uint8_t ExponentCode(int n) {
  return static_cast<uint8_t>(kExponentBase + n);
}
constexpr int ExponentOf(uint8_t code) {
  return code - kExponentBase;
}
// An exponent of one digit, 0 to 9.
constexpr bool IsExponentCode(uint8_t c) {
  return c >= ExponentCode(0) && c <= ExponentCode(kLargestTypedExponent);
}
// The code of twice the exponent.
constexpr uint8_t DoubleExponentCode(uint8_t code) {
  return ExponentCode(2 * ExponentOf(code));
}

}  // namespace kv
