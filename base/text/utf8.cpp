// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "text/utf8.h"

#include <array>

namespace kv {
namespace {

// Converts between UTF-8 bytes and code points. Decoding picks the sequence length from the lead
// byte by a table, gathers six bits from each continuation byte, then refuses overlong, surrogate
// and out-of-range results; the check of a whole text repeats this step by step. Counting and
// cutting do not decode: they only tell continuation bytes from others, so they also give a result
// for malformed text.
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t code) {
  return code >= 0xD800 && code <= 0xDFFF;
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// A sequence of 2, 3 or 4 bytes: how its lead byte looks and the smallest code
// point it may carry (anything smaller has a shorter form).
struct SequenceForm {
  unsigned char leadMask;   // the bits that tell the length
  unsigned char leadValue;  // what they are for this length
  std::size_t length;
  char32_t smallest;
};

constexpr std::array<SequenceForm, 3> kForms = {{
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
}};

}  // namespace

Utf8Character DecodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {lead, 1};
  for (const SequenceForm& form : kForms) {
    if ((lead & form.leadMask) != form.leadValue) continue;
    if (bytes.size() < form.length) return {};
    // The complement of the mask keeps the lead's payload bits. For E2 82 AC: 0xE2 & 0x0F = 2,
    // then (2 << 6) | 2 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
    char32_t code = lead & static_cast<unsigned char>(~form.leadMask);
    for (std::size_t k = 1; k < form.length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[k]);
      if (!IsContinuation(next)) return {};
      code = (code << 6) | (next & 0x3F);
    }
    // The bit pattern alone lets C0 80 through as code 0; the smallest value of its form, 0x80,
    // refuses it.
    if (code < form.smallest || code > kLastCodePoint || IsSurrogate(code)) return {};
    return {code, form.length};
  }
  return {};
}

bool IsWellFormedUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = DecodeUtf8(text).length;
    // Removing a prefix of length 0 would repeat the loop forever.
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::size_t Utf8CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

std::string_view FirstUtf8Characters(std::string_view text, std::size_t characters) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // Cuts before the character that follows the wanted ones, so no sequence is split: one
    // character of "äb" ends at byte 2. The result is a view into the caller's bytes.
    if (seen++ == characters) return text.substr(0, i);
  }
  return text;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (IsSurrogate(code) || code > kLastCodePoint) code = kReplacementCharacter;
  const auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

std::string EncodeUtf8(char32_t code) {
  std::string out;
  AppendUtf8(out, code);
  return out;
}

}  // namespace kv
