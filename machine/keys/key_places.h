// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The keys of the PC keyboard by their place on it, whichever keyboard a backend
// reads: by the place's USB HID usage (the desktop's scan codes are these) or by
// the browser's name of it (KeyboardEvent.code: "KeyA", "Digit1", "ArrowLeft").
// Each gives the PC's scan code of the key at that place; the enhanced
// keyboard's extra keys give the codes of the keys they copy.

#include <cstdint>
#include <string_view>

namespace kv {

struct KeyPlace {
  uint16_t usage;         // USB HID keyboard usage
  std::string_view code;  // the browser's name of the place
  uint8_t scanCode;       // the PC's
};

// The place with that usage or that name; null for a key the PC keyboard lacks.
const KeyPlace* PlaceOfUsage(uint32_t usage);
const KeyPlace* PlaceNamed(std::string_view code);

// The scan code at the place, 0 for a key the PC keyboard lacks.
uint8_t ScanCodeOfUsage(uint32_t usage);
uint8_t ScanCodeOfPlace(std::string_view code);

// One of the ten keys of the cursor block, between the main block and the keypad.
bool InCursorBlock(const KeyPlace& place);

}  // namespace kv
