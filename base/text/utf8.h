// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// UTF-8: the one decoder and encoder of the program. Well-formed means the
// shortest form, no surrogate (U+D800..U+DFFF) and nothing beyond U+10FFFF.

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The character at the start of some bytes.
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;  // its bytes; 0 when no well-formed character starts there
};

// The well-formed character at the start of bytes; length 0 when there is none
// (no bytes, a stray or missing continuation byte, a truncated, overlong or
// surrogate sequence, a code point beyond U+10FFFF).
Utf8Character DecodeUtf8(std::string_view bytes);

// Whether every byte of text belongs to a well-formed character.
bool IsWellFormedUtf8(std::string_view text);

// Counting characters: every byte that does not continue a character begins one,
// so a malformed byte counts as one character too.
std::size_t Utf8CharacterCount(std::string_view text);
// The first `characters` characters of text (all of it when it has fewer).
std::string_view FirstUtf8Characters(std::string_view text, std::size_t characters);

// A C0 or C1 control character, or DEL: what a terminal may take as a command.
constexpr bool IsControlCharacter(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// The UTF-8 form of code; a surrogate or a code point beyond U+10FFFF, which
// UTF-8 cannot carry, as U+FFFD.
void AppendUtf8(std::string& out, char32_t code);
std::string EncodeUtf8(char32_t code);

}  // namespace kv
