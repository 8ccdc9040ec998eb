// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "record/pupil_name.h"

#include "text/utf8.h"

namespace kv {
// Decodes the name one character at a time, counting characters rather than bytes, so a two-byte
// "ü" counts once; an empty name fails the final test.
bool IsValidPupilName(std::string_view name) {
  std::size_t characters = 0;
  while (!name.empty()) {
    const Utf8Character character = DecodeUtf8(name);
    // Length 0 must stop here, or remove_prefix would never shorten the name.
    if (character.length == 0 || IsControlCharacter(character.code)) return false;
    if (++characters > kMaxPupilNameCharacters) return false;
    name.remove_prefix(character.length);
  }
  return characters > 0;
}

}  // namespace kv
