// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "pdf/printed_text.h"

#include <cstdint>

namespace kv {
namespace {

constexpr std::string_view kMinusSign = "\u2212";
constexpr std::string_view kReplacementCharacter = "\uFFFD";

// Neighbouring exponent digits (none are written today, but a code 0xF0 + n is one
// digit each) share one raised range.
void Raise(PrintedText& text, std::size_t begin) {
  if (!text.raised.empty() && text.raised.back().end == begin) {
    text.raised.back().end = text.utf8.size();
  } else {
    text.raised.push_back({begin, text.utf8.size()});
  }
}

}  // namespace

void AppendPlain(PrintedText& text, std::string_view utf8) {
  text.utf8 += utf8;
}

void AppendTerm(PrintedText& text, const TermText& term) {
  for (const char ch : term.chars) {
    const auto byte = static_cast<uint8_t>(ch);
    if (IsExponentCode(byte)) {
      const std::size_t begin = text.utf8.size();
      text.utf8 += static_cast<char>('0' + ExponentOf(byte));
      Raise(text, begin);
    } else if (ch == '-') {
      text.utf8 += kMinusSign;
    } else if (byte >= 0x20 && byte < 0x7F) {
      text.utf8 += ch;
    } else {
      text.utf8 += kReplacementCharacter;
    }
  }
}

PrintedText PrintedTerm(const TermText& term) {
  PrintedText text;
  AppendTerm(text, term);
  return text;
}

}  // namespace kv
