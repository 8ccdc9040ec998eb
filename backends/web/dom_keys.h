// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The browser's keyboard as the PC keyboard BIOS. A key event names its key
// (KeyboardEvent.key: the character it types, or a name such as "Enter" or "F1")
// and its physical place (KeyboardEvent.code: "KeyA", "Digit1", ...). A key that
// types a character gives that character with the place's scan code; the keys
// without one give their codes (0 and a scan code for the function and cursor
// keys); the modifiers and locks go into the BIOS shift-state bytes.

#include <cstdint>
#include <optional>
#include <string_view>

#include "keys/pc_keys.h"

namespace kv {

struct Platform;

struct DomKeyEvent {
  std::string_view key;   // UTF-8
  std::string_view code;  // the physical key
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool repeat = false;
  bool capsLock = false;
  bool numLock = false;
  bool scrollLock = false;
};

// The modifier and lock keys held down, as the key events tell.
struct DomKeysHeld {
  bool leftShift = false;
  bool rightShift = false;
  bool leftCtrl = false;
  bool leftAlt = false;
  bool capsLock = false;
  bool numLock = false;
  bool scrollLock = false;
  bool insert = false;
  // A dead key went down (key "Dead", the ^ of a German keyboard): the next
  // character key says what it types.
  bool deadKeyPending = false;
};

enum class DomKeyAction : uint8_t {
  Browser,  // not the program's: the browser keeps its own meaning (Ctrl+R, F12, ...)
  Taken,    // the program's key: the browser's meaning is suppressed
  ToggleFullscreen,
};

// The PC scan code of a physical key, 0 when the PC keyboard has none.
uint8_t DomScanCode(std::string_view code);

// The code of a named key (Enter, Esc, Backspace, Tab, F1-F10, F12, the cursor
// block), as the enhanced keyboard BIOS gives it with the modifiers held.
std::optional<KeyCode> NamedKeyCode(const DomKeyEvent& event);

// The single character a key types, if it types one: Ctrl or the system key with
// it leave it to the browser, AltGr (Ctrl and Alt together) types.
std::optional<char32_t> TypedCharacter(const DomKeyEvent& event);

// A character typed: into the buffer as the keyboard delivers it.
void TypeCharacter(Platform& p, char32_t character, uint8_t scanCode);

// A key went down or repeats; the shift-state bytes follow.
DomKeyAction HandleDomKeyDown(Platform& p, DomKeysHeld& held, const DomKeyEvent& event);
DomKeyAction HandleDomKeyUp(Platform& p, DomKeysHeld& held, const DomKeyEvent& event);
// The page lost the focus: no key is held any more.
void ReleaseDomKeys(Platform& p, DomKeysHeld& held);

// Text that came without a key event of its own (an on-screen keyboard, an input
// method, a paste): every character as a typed key, a line end as Enter.
void TypeDomText(Platform& p, DomKeysHeld& held, std::string_view utf8);

// A key of the page's keypad, named as the key script names keys ("Enter",
// "Esc", "Left", "Backspace", "F1".."F10", a letter, a digit, "+", "-"): the key
// event it stands for, pressed and released; false for a name that is no key.
bool PressNamedKey(Platform& p, DomKeysHeld& held, std::string_view name);

}  // namespace kv
