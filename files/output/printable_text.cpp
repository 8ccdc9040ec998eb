// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "output/printable_text.h"

#include "text/utf8.h"

namespace kv {
namespace {

void AppendHexByte(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  // High half first: 0x1B gives 1 and 11, written as \x1B.
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

std::string PrintableText(std::string_view bytes, std::size_t maxCharacters) {
  std::string out;
  std::size_t characters = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Tested before the next character is decoded, so a text of exactly maxCharacters ends without
    // dots.
    if (characters == maxCharacters) return out + "...";
    const auto [code, length] = DecodeUtf8(bytes.substr(at));
    // A length of 0 means malformed bytes; one byte is then escaped and passed, which keeps the
    // loop moving.
    if (length == 0 || IsControlCharacter(code)) {
      // C1 controls are escapes on some terminals too.
      for (std::size_t k = 0; k < (length == 0 ? 1 : length); ++k)
        AppendHexByte(out, static_cast<unsigned char>(bytes[at + k]));
      at += length == 0 ? 1 : length;
    } else {
      out.append(bytes.substr(at, length));
      at += length;
    }
    // An escaped character counts once, however many \xNN it takes.
    ++characters;
  }
  return out;
}

}  // namespace kv
