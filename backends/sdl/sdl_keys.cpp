// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "sdl_keys.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "keys/keyboard.h"
#include "run/machine.h"
#include "run/platform.h"
#include "text/utf8.h"

namespace kv {
namespace {

struct ScanCodePair {
  SDL_Scancode sdl;
  uint8_t pc;
};

// The keys of the cursor block.
constexpr auto kCursorBlock = std::to_array<ScanCodePair>({
    {SDL_SCANCODE_HOME, kScanHome},
    {SDL_SCANCODE_UP, kScanUp},
    {SDL_SCANCODE_PAGEUP, kScanPageUp},
    {SDL_SCANCODE_LEFT, kScanLeft},
    {SDL_SCANCODE_RIGHT, kScanRight},
    {SDL_SCANCODE_END, kScanEnd},
    {SDL_SCANCODE_DOWN, kScanDown},
    {SDL_SCANCODE_PAGEDOWN, kScanPageDown},
    {SDL_SCANCODE_INSERT, kScanIns},
    {SDL_SCANCODE_DELETE, kScanDel},
});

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

// The scan codes of the main block, the locks and the keypad; the keys of the
// enhanced keyboard give those of the keys they copy.
constexpr auto kMainScanCodes = std::to_array<ScanCodePair>({
    {SDL_SCANCODE_ESCAPE, kScanEsc},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, kScanBackspace},
    {SDL_SCANCODE_TAB, kScanTab},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, kScanEnter},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, kScanSpace},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_KP_ENTER, kScanEnter},
    {SDL_SCANCODE_KP_DIVIDE, 0x35},
    {SDL_SCANCODE_RCTRL, 0x1D},
    {SDL_SCANCODE_RALT, 0x38},
});

// Every SDL scan code's PC scan code, 0 for a key the PC keyboard lacks.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> MakePcScanCodes() {
  std::array<uint8_t, SDL_NUM_SCANCODES> table{};
  for (const ScanCodePair& pair : kMainScanCodes) table[pair.sdl] = pair.pc;
  for (const ScanCodePair& pair : kCursorBlock) table[pair.sdl] = pair.pc;
  for (int n = 0; n < 10; ++n) table[SDL_SCANCODE_F1 + n] = static_cast<uint8_t>(kScanF1 + n);
  return table;
}

constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kPcScanCodes = MakePcScanCodes();

template <std::size_t N>
uint8_t Find(const std::array<ScanCodePair, N>& pairs, SDL_Scancode scancode) {
  for (const ScanCodePair& pair : pairs) {
    if (pair.sdl == scancode) return pair.pc;
  }
  return 0;
}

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
    return FunctionKey(scancode - SDL_SCANCODE_F1 + 1, modifiers);
  }
  if (scancode == SDL_SCANCODE_F12) return FunctionKey(12, modifiers);
  return std::nullopt;
}

// Enter, Esc, Backspace and Tab: their character and scan code.
std::optional<KeyCode> NamedKeyCode(SDL_Scancode scancode, const Modifiers& m) {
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
  uint8_t cursor = Find(kCursorBlock, scancode);
  if (cursor == 0 && !m.numLock) cursor = Find(kKeypadCursor, scancode);
  if (cursor == 0) return std::nullopt;
  return CursorKey(cursor, m.ctrl);
}

// Ctrl and a letter of the layout give its control character; the desktop sends no text.
std::optional<KeyCode> CtrlLetterCode(SDL_Scancode scancode, SDL_Keycode key, const Modifiers& m) {
  if (!m.ctrl || m.alt || key < SDLK_a || key > SDLK_z) return std::nullopt;
  return KeyCode{static_cast<uint8_t>(key - SDLK_a + 1), PcScanCode(scancode)};
}

bool Held(const uint8_t* keysHeld, SDL_Scancode scancode) {
  return keysHeld[scancode] != 0;
}

}  // namespace

uint8_t PcScanCode(SDL_Scancode scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return kPcScanCodes[static_cast<std::size_t>(scancode)];
}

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
  input.textScanCode = PcScanCode(scancode);
  input.pressDelivered = false;
  input.held[static_cast<std::size_t>(scancode)] = 1;
  UpdateShiftState(p, modifiers, input.held.data());
  const bool alt = (modifiers & KMOD_ALT) != 0;
  if (scancode == SDL_SCANCODE_F11 ||
      (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER))) {
    return event.repeat ? KeyAction::None : KeyAction::ToggleFullscreen;
  }
  if (scancode == SDL_SCANCODE_PRINTSCREEN) {
    if (!event.repeat) RaisePrintScreen(p);
    return KeyAction::None;
  }
  const std::optional<KeyCode> code = KeyPressCode(scancode, event.keysym.sym, modifiers);
  if (!code) return KeyAction::None;
  if (code->character == 0 && code->scanCode == kScanIns && !event.repeat) ToggleInsert(p);
  PushKey(p, code->character, code->scanCode);
  input.pressDelivered = true;
  return KeyAction::None;
}

void HandleKeyUp(Platform& p, KeyInput& input, const SDL_KeyboardEvent& event) {
  input.textScanCode = 0;
  input.pressDelivered = false;
  input.held[static_cast<std::size_t>(event.keysym.scancode)] = 0;
  UpdateShiftState(p, event.keysym.mod, input.held.data());
}

void HandleTextInput(Platform& p, KeyInput& input, const char* utf8) {
  // A key press that gave its code already gets no second one from its text.
  if (input.pressDelivered) {
    input.pressDelivered = false;
    return;
  }
  uint8_t scanCode = input.textScanCode;
  input.textScanCode = 0;
  std::string_view text(utf8);
  while (!text.empty()) {
    // A malformed byte types nothing.
    const Utf8Character character = DecodeUtf8(text);
    text.remove_prefix(character.length == 0 ? 1 : character.length);
    const std::optional<KeyCode> key =
        character.length == 0 ? std::nullopt : TypedKey(character.code, scanCode);
    if (key) PushKey(p, key->character, key->scanCode);
    scanCode = 0;
  }
}

void UpdateShiftState(Platform& p, uint16_t modifiers, const uint8_t* keysHeld) {
  ShiftKeys keys;
  keys.rightShift = (modifiers & KMOD_RSHIFT) != 0;
  keys.leftShift = (modifiers & KMOD_LSHIFT) != 0;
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
