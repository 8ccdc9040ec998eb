// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The PC keyboard's codes as the enhanced keyboard BIOS gives them, whichever
// keyboard a backend reads (the desktop's, the browser's): the function and
// cursor keys with their modifiers, the named keys with a character, and the
// shift-state bytes from the modifiers and the keys held.

#include <cstdint>

namespace kv {

struct Platform;

// What a key press puts into the BIOS buffer.
struct KeyCode {
  uint8_t character = 0;
  uint8_t scanCode = 0;
  friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

inline constexpr uint8_t kScanPageUp = 0x49;
inline constexpr uint8_t kScanPageDown = 0x51;

// F1 to F10 and F12 (n 1 to 10, or 12): Alt before Ctrl before Shift.
KeyCode FunctionKey(int n, const KeyModifiers& m);
// A key of the cursor block by its plain scan code; with Ctrl the enhanced code.
KeyCode CursorKey(uint8_t plainScanCode, bool ctrl);
// Ctrl with Enter gives a line feed, with Backspace a delete; Shift+Tab has no character.
KeyCode EnterKey(bool ctrl);
KeyCode BackspaceKey(bool ctrl);
KeyCode TabKey(bool shift);
KeyCode EscKey();

struct ShiftKeys {
  // First byte: the modifiers and the locks.
  bool rightShift = false;
  bool leftShift = false;
  bool ctrl = false;
  bool alt = false;
  bool scrollLockOn = false;
  bool numLockOn = false;
  bool capsLockOn = false;
  // Second byte: keys held down.
  bool leftCtrlHeld = false;
  bool leftAltHeld = false;
  bool sysReqHeld = false;
  bool scrollLockHeld = false;
  bool numLockHeld = false;
  bool capsLockHeld = false;
  bool insertHeld = false;
};

// The shift-state bytes at 0x17 and 0x18; the insert toggle (bit 7 of 0x17) is kept.
void SetShiftState(Platform& p, const ShiftKeys& keys);
// Insert went down: the insert toggle flips.
void ToggleInsert(Platform& p);

}  // namespace kv
