// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "keys/key_places.h"

#include <algorithm>
#include <array>

#include "keys/keyboard.h"
#include "keys/pc_keys.h"

namespace kv {
namespace {

// The cursor block's usages: Insert to Up.
constexpr uint16_t kFirstCursorUsage = 0x49;
// Both ends belong to the block: 0x49 to 0x52 are ten usages, the same ten as the last rows of
// kPlaces.
constexpr uint16_t kLastCursorUsage = 0x52;

// Each usage stands in one row only, but names and scan codes may repeat. "Backslash" has two rows
// with the same code, and Enter shares its code with NumpadEnter. The searches go from the top, so
// the order of rows matters only where a name repeats.
constexpr auto kPlaces = std::to_array<KeyPlace>({
    // The main block, row by row.
    {0x29, "Escape", kScanEsc},
    {0x1E, "Digit1", 0x02},
    {0x1F, "Digit2", 0x03},
    {0x20, "Digit3", 0x04},
    {0x21, "Digit4", 0x05},
    {0x22, "Digit5", 0x06},
    {0x23, "Digit6", 0x07},
    {0x24, "Digit7", 0x08},
    {0x25, "Digit8", 0x09},
    {0x26, "Digit9", 0x0A},
    {0x27, "Digit0", 0x0B},
    {0x2D, "Minus", 0x0C},
    {0x2E, "Equal", 0x0D},
    {0x2A, "Backspace", kScanBackspace},
    {0x2B, "Tab", kScanTab},
    {0x14, "KeyQ", 0x10},
    {0x1A, "KeyW", 0x11},
    {0x08, "KeyE", 0x12},
    {0x15, "KeyR", 0x13},
    {0x17, "KeyT", 0x14},
    {0x1C, "KeyY", 0x15},
    {0x18, "KeyU", 0x16},
    {0x0C, "KeyI", 0x17},
    {0x12, "KeyO", 0x18},
    {0x13, "KeyP", 0x19},
    {0x2F, "BracketLeft", 0x1A},
    {0x30, "BracketRight", 0x1B},
    {0x28, "Enter", kScanEnter},
    {0xE0, "ControlLeft", 0x1D},
    {0x04, "KeyA", 0x1E},
    {0x16, "KeyS", 0x1F},
    {0x07, "KeyD", 0x20},
    {0x09, "KeyF", 0x21},
    {0x0A, "KeyG", 0x22},
    {0x0B, "KeyH", 0x23},
    {0x0D, "KeyJ", 0x24},
    {0x0E, "KeyK", 0x25},
    {0x0F, "KeyL", 0x26},
    {0x33, "Semicolon", 0x27},
    {0x34, "Quote", 0x28},
    {0x35, "Backquote", 0x29},
    {0xE1, "ShiftLeft", 0x2A},
    {0x31, "Backslash", 0x2B},
    {0x32, "Backslash", 0x2B},  // the ISO keyboard's key left of Enter
    {0x1D, "KeyZ", 0x2C},
    {0x1B, "KeyX", 0x2D},
    {0x06, "KeyC", 0x2E},
    {0x19, "KeyV", 0x2F},
    {0x05, "KeyB", 0x30},
    {0x11, "KeyN", 0x31},
    {0x10, "KeyM", 0x32},
    {0x36, "Comma", 0x33},
    {0x37, "Period", 0x34},
    {0x38, "Slash", 0x35},
    {0xE5, "ShiftRight", 0x36},
    {0x55, "NumpadMultiply", 0x37},
    {0xE2, "AltLeft", 0x38},
    {0x2C, "Space", kScanSpace},
    {0x39, "CapsLock", 0x3A},
    // F1 to F10.
    {0x3A, "F1", kScanF1},
    {0x3B, "F2", kScanF1 + 1},
    {0x3C, "F3", kScanF1 + 2},
    {0x3D, "F4", kScanF1 + 3},
    {0x3E, "F5", kScanF1 + 4},
    {0x3F, "F6", kScanF1 + 5},
    {0x40, "F7", kScanF1 + 6},
    {0x41, "F8", kScanF1 + 7},
    {0x42, "F9", kScanF1 + 8},
    {0x43, "F10", kScanF1 + 9},
    // The locks and the keypad.
    {0x53, "NumLock", 0x45},
    {0x47, "ScrollLock", 0x46},
    {0x5F, "Numpad7", 0x47},
    {0x60, "Numpad8", 0x48},
    {0x61, "Numpad9", 0x49},
    {0x56, "NumpadSubtract", 0x4A},
    {0x5C, "Numpad4", 0x4B},
    {0x5D, "Numpad5", 0x4C},
    {0x5E, "Numpad6", 0x4D},
    {0x57, "NumpadAdd", 0x4E},
    {0x59, "Numpad1", 0x4F},
    {0x5A, "Numpad2", 0x50},
    {0x5B, "Numpad3", 0x51},
    {0x62, "Numpad0", 0x52},
    {0x63, "NumpadDecimal", 0x53},
    {0x64, "IntlBackslash", 0x56},
    // The enhanced keyboard's copies.
    {0x58, "NumpadEnter", kScanEnter},
    {0x54, "NumpadDivide", 0x35},
    {0xE4, "ControlRight", 0x1D},
    {0xE6, "AltRight", 0x38},
    // The cursor block.
    {0x4A, "Home", kScanHome},
    {0x52, "ArrowUp", kScanUp},
    {0x4B, "PageUp", kScanPageUp},
    {0x50, "ArrowLeft", kScanLeft},
    {0x4F, "ArrowRight", kScanRight},
    {0x4D, "End", kScanEnd},
    {0x51, "ArrowDown", kScanDown},
    {0x4E, "PageDown", kScanPageDown},
    {0x49, "Insert", kScanIns},
    {0x4C, "Delete", kScanDel},
});

}  // namespace

// The argument is wider than the stored usage and is compared without being cut down, so 0x10004
// finds nothing rather than KeyA. The pointer leads into the constant table, so it stays valid and
// is not the caller's to free.
const KeyPlace* PlaceOfUsage(uint32_t usage) {
  const auto* found = std::find_if(kPlaces.begin(), kPlaces.end(),
                                   [usage](const KeyPlace& p) { return p.usage == usage; });
  // The end of the table is no entry and must not be read, so a failed search is turned into null.
  return found == kPlaces.end() ? nullptr : found;
}

// The name must match exactly, case included. "Backslash" finds the row with usage 0x31, never the
// one with 0x32; both give scan code 0x2B.
const KeyPlace* PlaceNamed(std::string_view code) {
  const auto* found = std::find_if(kPlaces.begin(), kPlaces.end(),
                                   [code](const KeyPlace& p) { return p.code == code; });
  return found == kPlaces.end() ? nullptr : found;
}

// 0 can stand for no key because no row has that scan code. Usage 0x5F gives 0x47, and so does
// 0x4A, so the code alone does not tell Numpad7 from Home.
uint8_t ScanCodeOfUsage(uint32_t usage) {
  const KeyPlace* place = PlaceOfUsage(usage);
  return place == nullptr ? 0 : place->scanCode;
}

// "NumpadEnter" gives 0x1C just as "Enter" does; "F11" has no row and gives 0.
uint8_t ScanCodeOfPlace(std::string_view code) {
  const KeyPlace* place = PlaceNamed(code);
  return place == nullptr ? 0 : place->scanCode;
}

// The usage decides, because the scan codes are shared with the keypad: Home (0x4A) is in the
// block and Numpad7 (0x5F) is not, though both have scan code 0x47.
bool InCursorBlock(const KeyPlace& place) {
  return place.usage >= kFirstCursorUsage && place.usage <= kLastCursorUsage;
}

}  // namespace kv
