// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Text from outside (a command-line argument, a token of a key script, a path) as it
// may be shown in a message on a terminal: one line, no escape sequences.

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// The UTF-8 characters of bytes as they are, every control byte and every byte that
// is not part of a well-formed UTF-8 character as \xNN; at most maxCharacters
// characters, then "...".
std::string PrintableText(std::string_view bytes, std::size_t maxCharacters = 60);

}  // namespace kv
