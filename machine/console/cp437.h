// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// The Unicode code point a code page 437 byte shows.
char32_t Cp437ToUnicode(uint8_t byte);
// The byte of a code point, if code page 437 has it.
std::optional<uint8_t> UnicodeToCp437(char32_t code);
// Code page 437 bytes to UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace kv
