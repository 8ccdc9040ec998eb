// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Text as the printed sheet sets it: UTF-8 with the byte ranges that stand as
// exponents (smaller and raised). Minus signs are true minus signs (U+2212).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/term_text.h"

namespace kv {

struct ByteRange {
  std::size_t begin = 0;
  std::size_t end = 0;

  friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

struct PrintedText {
  std::string utf8;
  std::vector<ByteRange> raised;  // in order, not overlapping
};

// Appends text as it is, nothing raised.
void AppendPlain(PrintedText& text, std::string_view utf8);
// Appends a term: every exponent code as its digit, raised; '-' as U+2212; any
// byte that is not printable ASCII as U+FFFD.
void AppendTerm(PrintedText& text, const TermText& term);
PrintedText PrintedTerm(const TermText& term);

}  // namespace kv
