// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/term_text.h"

namespace kv {

// Stores terms as raw bytes and drops without a report whatever would exceed the capacity, reading
// each char back as unsigned because a code such as F2 can be negative in a plain char.
TermText MakeTermText(std::string_view s) {
  TermText t;
  Append(t, s);
  return t;
}

int Length(const TermText& t) {
  return static_cast<int>(t.chars.size());
}

uint8_t CharAt(const TermText& t, int position) {
  if (position < 1 || position > Length(t)) return 0;
  return static_cast<uint8_t>(t.chars[static_cast<std::size_t>(position - 1)]);
}

void Append(TermText& t, char c) {
  if (t.chars.size() < kTermTextCapacity) t.chars.push_back(c);
}

void Append(TermText& t, std::string_view s) {
  // The subtraction is unsigned and relies on the text never exceeding the capacity; with 250
  // bytes held, 5 more fit.
  const std::size_t room = kTermTextCapacity - t.chars.size();
  t.chars.append(s.substr(0, room));
}

void Append(TermText& t, const TermText& other) {
  Append(t, std::string_view(other.chars));
}

std::string DecimalText(unsigned value) {
  return std::to_string(value);
}

std::string DebugText(const TermText& t) {
  std::string out;
  for (char ch : t.chars) {
    const auto c = static_cast<uint8_t>(ch);
    if (IsExponentCode(c)) {
      out += '^';
      // Writes one digit, so only exponents 0 to 9 come out right.
      out += static_cast<char>('0' + ExponentOf(c));
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace kv
