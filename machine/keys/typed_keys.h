// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// What a typed character puts into the keyboard buffer, the same for every
// window and for the key script: a character of code page 437 with the scan
// code of the key that typed it, and the superscript digits as codes of their
// own, which only the answer editor takes (as exponents).

#include <cstdint>
#include <optional>

#include "keys/pc_keys.h"

namespace kv {

// The key a typed Unicode character gives: a superscript digit n of ² ³ ⁴…⁹ is
// 0 and kScanSuperscriptBase + n, which the answer editor takes as the exponent
// n and the other screens pass over; any other character that code page 437 has
// (the caret `^` among them) is its byte with scanCode. Nothing for a character
// without a code page 437 byte.
std::optional<KeyCode> TypedKey(char32_t code, uint8_t scanCode);

}  // namespace kv
