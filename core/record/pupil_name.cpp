// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "record/pupil_name.h"

#include <cstdint>

namespace kv {
namespace {

// The code point of the UTF-8 sequence at text[i], advancing i; -1 for a
// malformed, overlong or surrogate sequence.
int32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<uint8_t>(text[i++]);
  if (lead < 0x80) return lead;
  int length = 0;
  int32_t point = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    point = lead & 0x07;
  } else {
    return -1;
  }
  for (int k = 0; k < length; ++k) {
    if (i >= text.size()) return -1;
    const auto next = static_cast<uint8_t>(text[i++]);
    if ((next & 0xC0) != 0x80) return -1;
    point = (point << 6) | (next & 0x3F);
  }
  constexpr int32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (point < kSmallest[length] || point > 0x10FFFF) return -1;
  if (point >= 0xD800 && point <= 0xDFFF) return -1;
  return point;
}

bool IsControl(int32_t point) {
  return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

}  // namespace

bool IsValidPupilName(std::string_view name) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size();) {
    const int32_t point = NextCodePoint(name, i);
    if (point < 0 || IsControl(point)) return false;
    if (++characters > kMaxPupilNameCharacters) return false;
  }
  return characters > 0;
}

}  // namespace kv
