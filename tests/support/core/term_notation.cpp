// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "support/core/term_notation.h"

#include <array>
#include <cstdint>

namespace kv::test {
namespace {

// Converts between the notation that tests write and the bytes of a term. Term turns both
// spellings of an exponent into one code byte, and TypedLine pads what Term returns. Shown and
// KeysFor walk a finished term byte by byte and write each code as a digit or as a function key
// token.
constexpr std::array<std::string_view, 10> kSuperscripts = {"\u2070", "\u00B9", "\u00B2", "\u00B3",
                                                            "\u2074", "\u2075", "\u2076", "\u2077",
                                                            "\u2078", "\u2079"};

}  // namespace

TermText Term(std::string_view notation) {
  std::string bytes;
  while (!notation.empty()) {
    // A "^" with no digit after it falls through and is copied as it stands.
    if (notation.size() >= 2 && notation[0] == '^' && notation[1] >= '0' && notation[1] <= '9') {
      bytes += static_cast<char>(ExponentCode(notation[1] - '0'));
      notation.remove_prefix(2);
      continue;
    }
    // A superscript digit is several bytes in UTF-8, so the whole table entry is matched and
    // removed; its index is the digit.
    bool superscript = false;
    for (std::size_t n = 0; n < kSuperscripts.size() && !superscript; ++n) {
      if (notation.starts_with(kSuperscripts[n])) {
        bytes += static_cast<char>(ExponentCode(static_cast<int>(n)));
        notation.remove_prefix(kSuperscripts[n].size());
        superscript = true;
      }
    }
    if (!superscript) {
      bytes += notation.front();
      notation.remove_prefix(1);
    }
  }
  return MakeTermText(bytes);
}

TermText TypedLine(std::string_view notation) {
  TermText line = Term(notation);
  while (Length(line) < 22) Append(line, ' ');
  return line;
}

std::string Notation(const TermText& term) {
  return DebugText(term);
}

std::string Shown(const TermText& term) {
  std::string out;
  for (char ch : term.chars) {
    const auto c = static_cast<uint8_t>(ch);
    out += IsExponentCode(c) ? static_cast<char>('0' + ExponentOf(c)) : ch;
  }
  return out;
}

std::string KeysFor(const TermText& term) {
  std::string keys;
  std::string pending;
  // Ends a run of plain characters as one quoted token: 9, a, code 2, b gives "9a" F2 "b". With
  // nothing pending it writes nothing, so a leading code makes no empty quotes.
  auto flush = [&] {
    if (!pending.empty()) keys += " \"" + pending + "\"";
    pending.clear();
  };
  for (char ch : term.chars) {
    const auto c = static_cast<uint8_t>(ch);
    if (IsExponentCode(c)) {
      flush();
      keys += " F" + std::to_string(ExponentOf(c));
    } else {
      pending += ch;
    }
  }
  flush();
  return keys;
}

}  // namespace kv::test
