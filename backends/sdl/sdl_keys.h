// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The desktop keyboard as the PC keyboard BIOS: characters come from SDL's text
// input (mapped to code page 437, so every layout and the keypad give the right
// characters), keys without a character from key presses (0 and a scan code),
// and the modifiers and locks go into the BIOS shift-state bytes.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>

#include "keys/pc_keys.h"
#include "keys/typed_keys.h"

namespace kv {

struct Platform;

// The PC keyboard's scan code of a physical key, 0 when it has none.
uint8_t PcScanCode(SDL_Scancode scancode);

// The code of a key press that gives no text: Enter, Esc, Backspace, Tab, the
// function and cursor keys, Ctrl with a letter, the keypad's cursor keys while
// Num Lock is off. Keys that give text have none: their characters come as text.
std::optional<KeyCode> KeyPressCode(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers);

enum class KeyAction : uint8_t { None, ToggleFullscreen };

struct KeyInput {
  uint8_t textScanCode = 0;     // of the key press whose text may follow
  bool pressDelivered = false;  // that key press put a code into the buffer already
  std::array<uint8_t, SDL_NUM_SCANCODES> held{};  // keys down, as the events tell
};

// A key went down or repeats; the shift-state bytes follow.
KeyAction HandleKeyDown(Platform& p, KeyInput& input, const SDL_KeyboardEvent& event);
void HandleKeyUp(Platform& p, KeyInput& input, const SDL_KeyboardEvent& event);
// Text typed: each character goes into the buffer as TypedKey gives it.
void HandleTextInput(Platform& p, KeyInput& input, const char* utf8);

// The shift-state bytes at 0x17 and 0x18 from the modifier and lock state and
// the keys held; the insert toggle (bit 7 of 0x17) is kept.
void UpdateShiftState(Platform& p, uint16_t modifiers, const uint8_t* keysHeld);

}  // namespace kv
