// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "keys/typed_keys.h"

#include "console/cp437.h"
#include "keys/keyboard.h"

namespace kv {
namespace {

// The exponent a superscript digit stands for, 0 when it is none of ² ³ ⁴…⁹.
int SuperscriptExponent(char32_t code) {
  if (code == U'\u00B2') return 2;
  if (code == U'\u00B3') return 3;
  if (code >= U'\u2074' && code <= U'\u2079') return static_cast<int>(code - U'\u2070');
  return 0;
}

}  // namespace

std::optional<KeyCode> TypedKey(char32_t code, uint8_t scanCode) {
  if (const int exponent = SuperscriptExponent(code); exponent != 0) {
    return KeyCode{0, static_cast<uint8_t>(kScanSuperscriptBase + exponent)};
  }
  const std::optional<uint8_t> byte = UnicodeToCp437(code);
  if (!byte || *byte == 0) return std::nullopt;
  return KeyCode{*byte, scanCode};
}

}  // namespace kv
