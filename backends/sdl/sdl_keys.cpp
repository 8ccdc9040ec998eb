// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "sdl_keys.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "keys/key_places.h"
#include "keys/keyboard.h"
#include "run/machine.h"
#include "run/platform.h"
#include "text/utf8.h"

namespace kv {
namespace {

// One row of a table from SDL's scan code to the PC's.
struct ScanCodePair {
  SDL_Scancode sdl;
  uint8_t pc;
};

// The keypad's keys as cursor keys, while Num Lock is off.
constexpr auto kKeypadCursor = std::to_array<ScanCodePair>({
    {SDL_SCANCODE_KP_7, kScanHome},
    {SDL_SCANCODE_KP_8, kScanUp},
    {SDL_SCANCODE_KP_9, kScanPageUp},
    {SDL_SCANCODE_KP_4, kScanLeft},
    {SDL_SCANCODE_KP_6, kScanRight},
    {SDL_SCANCODE_KP_1, kScanEnd},
    {SDL_SCANCODE_KP_2, kScanDown},
    {SDL_SCANCODE_KP_3, kScanPageDown},
    {SDL_SCANCODE_KP_0, kScanIns},
    {SDL_SCANCODE_KP_PERIOD, kScanDel},
});

// Searches the rows in order. The 0 for no match is what CursorKeyCode reads as not being a cursor
// key.
template <std::size_t N>
uint8_t Find(const std::array<ScanCodePair, N>& pairs, SDL_Scancode scancode) {
  for (const ScanCodePair& pair : pairs) {
    if (pair.sdl == scancode) return pair.pc;
  }
  return 0;
}

// The modifiers that choose a key's code, with left and right merged; UpdateShiftState works from
// the raw bits because it needs the sides.
struct Modifiers {
  bool shift;
  bool ctrl;
  bool alt;
  bool numLock;
};

Modifiers ModifiersOf(uint16_t modifiers) {
  return Modifiers{(modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0,
                   (modifiers & KMOD_ALT) != 0, (modifiers & KMOD_NUM) != 0};
}

// F1 to F10 and F12 (F11 is the window's own key).
std::optional<KeyCode> FunctionKeyCode(SDL_Scancode scancode, const Modifiers& m) {
  const KeyModifiers modifiers{m.shift, m.ctrl, m.alt};
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    // SDL numbers F1 to F10 consecutively, so the distance from F1 plus one is the key's number:
    // F3 gives 2 + 1 = 3. F12 is tested apart because F11 lies between.
    return FunctionKey(scancode - SDL_SCANCODE_F1 + 1, modifiers);
  }
  if (scancode == SDL_SCANCODE_F12) return FunctionKey(12, modifiers);
  return std::nullopt;
}

// Enter, Esc, Backspace and Tab: their character and scan code.
std::optional<KeyCode> NamedKeyCode(SDL_Scancode scancode, const Modifiers& m) {
  // Alt is not looked at here: HandleKeyDown takes Alt with either Enter key for full screen
  // before it asks for a code.
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return EnterKey(m.ctrl);
    case SDL_SCANCODE_ESCAPE:
      return EscKey();
    case SDL_SCANCODE_BACKSPACE:
      return BackspaceKey(m.ctrl);
    case SDL_SCANCODE_TAB:
      return TabKey(m.shift);
    default:
      return std::nullopt;
  }
}

// The cursor block, and the keypad while Num Lock is off.
std::optional<KeyCode> CursorKeyCode(SDL_Scancode scancode, const Modifiers& m) {
  const KeyPlace* place = PlaceOfUsage(scancode);
  uint8_t cursor = place != nullptr && InCursorBlock(*place) ? place->scanCode : 0;
  // With Num Lock on, the keypad's digits and point find no code here, so they arrive as text
  // instead of being entered twice.
  if (cursor == 0 && !m.numLock) cursor = Find(kKeypadCursor, scancode);
  if (cursor == 0) return std::nullopt;
  return CursorKey(cursor, m.ctrl);
}

// Ctrl and a letter of the layout give its control character; the desktop sends no text.
std::optional<KeyCode> CtrlLetterCode(SDL_Scancode scancode, SDL_Keycode key, const Modifiers& m) {
  // The letter comes from the layout, the scan code from the key's physical place. Ctrl with C
  // gives character 3 (c is 2 after a, plus 1) wherever the layout puts C.
  if (!m.ctrl || m.alt || key < SDLK_a || key > SDLK_z) return std::nullopt;
  return KeyCode{static_cast<uint8_t>(key - SDLK_a + 1), PcScanCode(scancode)};
}

bool Held(const uint8_t* keysHeld, SDL_Scancode scancode) {
  return keysHeld[scancode] != 0;
}

}  // namespace

uint8_t PcScanCode(SDL_Scancode scancode) {
  // SDL's scan codes are the keys' USB HID usages.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return ScanCodeOfUsage(static_cast<uint32_t>(scancode));
}

// The groups are tried in turn and the first code wins. An empty result tells HandleKeyDown to
// push nothing and leave the key to HandleTextInput.
std::optional<KeyCode> KeyPressCode(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers) {
  const Modifiers m = ModifiersOf(modifiers);
  if (auto code = FunctionKeyCode(scancode, m)) return code;
  if (auto code = NamedKeyCode(scancode, m)) return code;
  if (auto code = CursorKeyCode(scancode, m)) return code;
  return CtrlLetterCode(scancode, key, m);
}

KeyAction HandleKeyDown(Platform& p, KeyInput& input, const SDL_KeyboardEvent& event) {
  const SDL_Scancode scancode = event.keysym.scancode;
  const uint16_t modifiers = event.keysym.mod;
  // Kept for the text event that may follow this press, as that event carries only characters and
  // no key.
  input.textScanCode = PcScanCode(scancode);
  // Ctrl with a letter gives a code but no text, so the flag can still be set from an earlier
  // press. Left standing, it would swallow the text of this one.
  input.pressDelivered = false;
  input.held[static_cast<std::size_t>(scancode)] = 1;
  // Done ahead of the early returns below, so that the shift-state bytes also follow keys that put
  // nothing into the buffer.
  UpdateShiftState(p, modifiers, input.held.data());
  const bool alt = (modifiers & KMOD_ALT) != 0;
  // Tested before KeyPressCode, which would otherwise deliver Alt with Enter to the program as an
  // Enter key.
  if (scancode == SDL_SCANCODE_F11 ||
      (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER))) {
    // Repeats are swallowed too, or holding the key would switch back and forth.
    return event.repeat ? KeyAction::None : KeyAction::ToggleFullscreen;
  }
  if (scancode == SDL_SCANCODE_PRINTSCREEN) {
    if (!event.repeat) RaisePrintScreen(p);
    return KeyAction::None;
  }
  const std::optional<KeyCode> code = KeyPressCode(scancode, event.keysym.sym, modifiers);
  if (!code) return KeyAction::None;
  // A held Insert key goes on pushing its code, but only the first press flips the toggle.
  if (code->character == 0 && code->scanCode == kScanIns && !event.repeat) ToggleInsert(p);
  PushKey(p, code->character, code->scanCode);
  input.pressDelivered = true;
  return KeyAction::None;
}

void HandleKeyUp(Platform& p, KeyInput& input, const SDL_KeyboardEvent& event) {
  // Text that arrives after a release belongs to no known key press and is typed with scan code 0.
  input.textScanCode = 0;
  input.pressDelivered = false;
  input.held[static_cast<std::size_t>(event.keysym.scancode)] = 0;
  UpdateShiftState(p, event.keysym.mod, input.held.data());
}

void HandleTextInput(Platform& p, KeyInput& input, const char* utf8) {
  // A key press that gave its code already gets no second one from its text.
  if (input.pressDelivered) {
    // Only one text event is dropped for each delivered press; the next one is typed.
    input.pressDelivered = false;
    return;
  }
  // The scan code is used up by the first character. If one event brings two characters, the first
  // goes in with the key's scan code and the second with 0, as does the text of a later event
  // without a new key press.
  uint8_t scanCode = input.textScanCode;
  input.textScanCode = 0;
  std::string_view text(utf8);
  while (!text.empty()) {
    // A malformed byte types nothing.
    const Utf8Character character = DecodeUtf8(text);
    // A length of 0 marks the malformed byte. Stepping over one byte even then keeps the loop
    // moving to the end of the text; a character of two bytes moves it on by two.
    text.remove_prefix(character.length == 0 ? 1 : character.length);
    const std::optional<KeyCode> key =
        character.length == 0 ? std::nullopt : TypedKey(character.code, scanCode);
    // A character for which TypedKey has no key is dropped, and the rest of the text goes on.
    if (key) PushKey(p, key->character, key->scanCode);
    scanCode = 0;
  }
}

// Two sources are combined: the modifier bits tell which shifts are down and which locks are on,
// the held array which keys are physically down. Caps Lock can thus be on without being held. With
// a null array the held fields keep the values ShiftKeys starts with.
void UpdateShiftState(Platform& p, uint16_t modifiers, const uint8_t* keysHeld) {
  ShiftKeys keys;
  keys.rightShift = (modifiers & KMOD_RSHIFT) != 0;
  keys.leftShift = (modifiers & KMOD_LSHIFT) != 0;
  // Either side counts here, while the left Ctrl and Alt keys are reported on their own from the
  // held array below.
  keys.ctrl = (modifiers & KMOD_CTRL) != 0;
  keys.alt = (modifiers & KMOD_ALT) != 0;
  keys.scrollLockOn = (modifiers & KMOD_SCROLL) != 0;
  keys.numLockOn = (modifiers & KMOD_NUM) != 0;
  keys.capsLockOn = (modifiers & KMOD_CAPS) != 0;
  if (keysHeld) {
    keys.leftCtrlHeld = Held(keysHeld, SDL_SCANCODE_LCTRL);
    keys.leftAltHeld = Held(keysHeld, SDL_SCANCODE_LALT);
    keys.sysReqHeld = Held(keysHeld, SDL_SCANCODE_SYSREQ);
    keys.scrollLockHeld = Held(keysHeld, SDL_SCANCODE_SCROLLLOCK);
    keys.numLockHeld = Held(keysHeld, SDL_SCANCODE_NUMLOCKCLEAR);
    keys.capsLockHeld = Held(keysHeld, SDL_SCANCODE_CAPSLOCK);
    keys.insertHeld = Held(keysHeld, SDL_SCANCODE_INSERT);
  }
  SetShiftState(p, keys);
}

}  // namespace kv
