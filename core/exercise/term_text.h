// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// TermText: the one text form of every term the program handles (tasks, expected
// results, the typed answer). Its exponents are exponent codes (term/exponent_code.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "term/exponent_code.h"

namespace kv {

inline constexpr std::size_t kTermTextCapacity = 255;

struct TermText {
  std::string chars;  // never longer than kTermTextCapacity

  friend bool operator==(const TermText&, const TermText&) = default;
};

// A text holding the first 255 bytes of s.
TermText MakeTermText(std::string_view s);
int Length(const TermText& t);
// 1-based access as the algorithms are written; 0 outside the text.
uint8_t CharAt(const TermText& t, int position);

// Appends keep the first 255 characters of the result.
void Append(TermText& t, char c);
void Append(TermText& t, std::string_view s);
void Append(TermText& t, const TermText& other);

// Decimal text of a non-negative integer: no sign, no leading zeros.
std::string DecimalText(unsigned value);
constexpr int DigitValue(char digit) {
  return digit - '0';
}

// Readable form for tests and messages: exponent codes as ^n.
std::string DebugText(const TermText& t);

}  // namespace kv
