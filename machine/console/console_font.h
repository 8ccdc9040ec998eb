// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The text console's font: the 8 x 16 glyphs of the 256 code page 437 characters,
// converted from GNU Unifont at build time. 0x00 and 0xFF are blank, as on a PC.

#include <cstdint>

namespace kv {

// The 16 rows of the character's glyph, top row first; the high bit of a row is its
// leftmost pixel.
const uint8_t* ConsoleGlyph(uint8_t code);

}  // namespace kv
