// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "output/printable_text.h"

#include <array>

namespace kv {
namespace {

struct Utf8Form {
  unsigned char leadMask;  // the bits of the lead byte that carry the code point
  char32_t lowest;         // below this the shorter form is the only one allowed
};

// By the number of bytes of a character, 2 to 4.
constexpr std::array<Utf8Form, 3> kForms = {{{0x1F, 0x80}, {0x0F, 0x800}, {0x07, 0x10000}}};

std::size_t SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

void AppendHexByte(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view bytes, char32_t& code) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  const std::size_t length = SequenceLength(lead);
  if (length == 0 || bytes.size() < length) return 0;
  const Utf8Form& form = kForms[length - 2];
  char32_t value = lead & form.leadMask;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(bytes[k]);
    if ((c & 0xC0) != 0x80) return 0;
    value = (value << 6) | (c & 0x3F);
  }
  if (value < form.lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code = value;
  return length;
}

std::string PrintableText(std::string_view bytes, std::size_t maxCharacters) {
  std::string out;
  std::size_t characters = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (characters == maxCharacters) return out + "...";
    char32_t code = 0;
    const std::size_t length = Utf8CharacterLength(bytes.substr(at), code);
    if (length == 0 || code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) {
      // C1 controls are escapes on some terminals too.
      for (std::size_t k = 0; k < (length == 0 ? 1 : length); ++k)
        AppendHexByte(out, static_cast<unsigned char>(bytes[at + k]));
      at += length == 0 ? 1 : length;
    } else {
      out.append(bytes.substr(at, length));
      at += length;
    }
    ++characters;
  }
  return out;
}

}  // namespace kv
