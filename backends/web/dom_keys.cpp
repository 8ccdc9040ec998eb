// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "dom_keys.h"

#include <array>
#include <string>

#include "console/cp437.h"
#include "keys/key_places.h"
#include "keys/keyboard.h"
#include "keys/typed_keys.h"
#include "run/machine.h"
#include "run/platform.h"
#include "text/utf8.h"

namespace kv {
namespace {

// "F1" .. "F12" as 1 .. 12, 0 for any other name.
int FunctionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int n = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 12 ? n : 0;
}

KeyModifiers ModifiersOf(const DomKeyEvent& e) {
  return KeyModifiers{e.shift, e.ctrl, e.alt};
}

// F1 to F10 and F12 (F11 is the page's full-screen key).
std::optional<KeyCode> FunctionKeyCode(const DomKeyEvent& e) {
  const int n = FunctionKeyNumber(e.key);
  if ((n >= 1 && n <= 10) || n == 12) return FunctionKey(n, ModifiersOf(e));
  return std::nullopt;
}

std::optional<KeyCode> CursorKeyCode(const DomKeyEvent& e) {
  // The cursor keys' names are those of their places.
  const KeyPlace* place = PlaceNamed(e.key);
  if (place == nullptr || !InCursorBlock(*place)) return std::nullopt;
  return CursorKey(place->scanCode, e.ctrl);
}

void UpdateShiftState(Platform& p, const DomKeysHeld& held, const DomKeyEvent& e) {
  ShiftKeys keys;
  keys.rightShift = held.rightShift;
  // A Shift held since before the page had the focus counts as the left one.
  keys.leftShift = held.leftShift || (e.shift && !held.rightShift);
  keys.ctrl = e.ctrl;
  keys.alt = e.alt;
  keys.scrollLockOn = e.scrollLock;
  keys.numLockOn = e.numLock;
  keys.capsLockOn = e.capsLock;
  keys.leftCtrlHeld = held.leftCtrl;
  keys.leftAltHeld = held.leftAlt;
  keys.scrollLockHeld = held.scrollLock;
  keys.numLockHeld = held.numLock;
  keys.capsLockHeld = held.capsLock;
  keys.insertHeld = held.insert;
  SetShiftState(p, keys);
}

// Notes a modifier or lock key going down or up; false for any other key.
bool NoteHeld(DomKeysHeld& held, std::string_view code, bool down) {
  struct HeldKey {
    std::string_view code;
    bool DomKeysHeld::*flag;
  };
  static constexpr auto kHeldKeys = std::to_array<HeldKey>({
      {"ShiftLeft", &DomKeysHeld::leftShift},
      {"ShiftRight", &DomKeysHeld::rightShift},
      {"ControlLeft", &DomKeysHeld::leftCtrl},
      {"AltLeft", &DomKeysHeld::leftAlt},
      {"CapsLock", &DomKeysHeld::capsLock},
      {"NumLock", &DomKeysHeld::numLock},
      {"ScrollLock", &DomKeysHeld::scrollLock},
      {"Insert", &DomKeysHeld::insert},
  });
  for (const HeldKey& key : kHeldKeys) {
    if (key.code == code) {
      held.*key.flag = down;
      return key.code != "Insert";
    }
  }
  return false;
}

// What a character key types after a dead key: a digit 2..9 its exponent (as
// ^ and the digit give it in the window), a blank the caret itself, another
// character the caret and then it (the answer editor drops a caret before
// anything but a digit 2..9); a character the browser composed already (the
// dead key, then a: â) only itself.
void TypeAfterDeadKey(Platform& p, char32_t character, uint8_t scanCode) {
  if (character >= U'2' && character <= U'9') {
    constexpr std::u32string_view kSuperscripts =
        U"\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079";
    TypeCharacter(p, kSuperscripts[character - U'2'], scanCode);
    return;
  }
  const uint8_t caretScan = DomScanCode("Backquote");
  if (character == U' ' || character == U'\u00A0') {
    TypeCharacter(p, U'^', caretScan);
    return;
  }
  if (character < 0x80) TypeCharacter(p, U'^', caretScan);
  TypeCharacter(p, character, scanCode);
}

// The key names of the keypad (as the key script writes them) as key events.
struct NamedKeyEvent {
  std::string_view name;
  std::string_view key;
  std::string_view code;
};

constexpr auto kNamedKeyEvents = std::to_array<NamedKeyEvent>({
    {"Enter", "Enter", "Enter"},
    {"Esc", "Escape", "Escape"},
    {"Left", "ArrowLeft", "ArrowLeft"},
    {"Backspace", "Backspace", "Backspace"},
    {"+", "+", "NumpadAdd"},
    {"-", "-", "Minus"},
    {"F1", "F1", "F1"},
    {"F2", "F2", "F2"},
    {"F3", "F3", "F3"},
    {"F4", "F4", "F4"},
    {"F5", "F5", "F5"},
    {"F6", "F6", "F6"},
    {"F7", "F7", "F7"},
    {"F8", "F8", "F8"},
    {"F9", "F9", "F9"},
    {"F10", "F10", "F10"},
});

// The place of a letter or digit key: "KeyA", "Digit7".
std::string CharacterKeyCode(char c) {
  if (c >= 'a' && c <= 'z') return std::string("Key") + static_cast<char>(c - 'a' + 'A');
  return std::string("Digit") + c;
}

}  // namespace

uint8_t DomScanCode(std::string_view code) {
  return ScanCodeOfPlace(code);
}

std::optional<KeyCode> NamedKeyCode(const DomKeyEvent& e) {
  if (auto code = FunctionKeyCode(e)) return code;
  if (auto code = CursorKeyCode(e)) return code;
  if (e.key == "Enter") return EnterKey(e.ctrl);
  if (e.key == "Escape") return EscKey();
  if (e.key == "Backspace") return BackspaceKey(e.ctrl);
  if (e.key == "Tab") return TabKey(e.shift);
  return std::nullopt;
}

std::optional<char32_t> TypedCharacter(const DomKeyEvent& e) {
  if (e.key.empty() || e.meta || (e.ctrl && !e.alt)) return std::nullopt;
  const Utf8Character character = DecodeUtf8(e.key);
  // A key name, not a character.
  if (character.length != e.key.size()) return std::nullopt;
  return character.code;
}

void TypeCharacter(Platform& p, char32_t character, uint8_t scanCode) {
  if (const std::optional<KeyCode> key = TypedKey(character, scanCode)) {
    PushKey(p, key->character, key->scanCode);
  }
}

DomKeyAction HandleDomKeyDown(Platform& p, DomKeysHeld& held, const DomKeyEvent& e) {
  const bool modifierKey = NoteHeld(held, e.code, true);
  UpdateShiftState(p, held, e);
  if (modifierKey) return DomKeyAction::Taken;
  if (e.key == "F11" || (e.alt && e.key == "Enter")) {
    return e.repeat ? DomKeyAction::Taken : DomKeyAction::ToggleFullscreen;
  }
  if (e.key == "PrintScreen") {
    if (!e.repeat) RaisePrintScreen(p);
    return DomKeyAction::Taken;
  }
  if (e.meta) return DomKeyAction::Browser;
  if (e.key == "Dead") {
    if (!e.repeat) {
      // The dead key twice types its caret.
      if (held.deadKeyPending) TypeCharacter(p, U'^', DomScanCode(e.code));
      held.deadKeyPending = !held.deadKeyPending;
    }
    return DomKeyAction::Taken;
  }
  if (const std::optional<KeyCode> code = NamedKeyCode(e)) {
    held.deadKeyPending = false;
    if (code->character == 0 && code->scanCode == kScanIns && !e.repeat) ToggleInsert(p);
    PushKey(p, code->character, code->scanCode);
    return DomKeyAction::Taken;
  }
  if (const std::optional<char32_t> character = TypedCharacter(e)) {
    if (held.deadKeyPending) {
      held.deadKeyPending = false;
      TypeAfterDeadKey(p, *character, DomScanCode(e.code));
    } else {
      TypeCharacter(p, *character, DomScanCode(e.code));
    }
    return DomKeyAction::Taken;
  }
  return DomKeyAction::Browser;
}

DomKeyAction HandleDomKeyUp(Platform& p, DomKeysHeld& held, const DomKeyEvent& e) {
  const bool modifierKey = NoteHeld(held, e.code, false);
  UpdateShiftState(p, held, e);
  return modifierKey || e.key == "Dead" || NamedKeyCode(e) || TypedCharacter(e)
             ? DomKeyAction::Taken
             : DomKeyAction::Browser;
}

void ReleaseDomKeys(Platform& p, DomKeysHeld& held) {
  held = DomKeysHeld{};
  UpdateShiftState(p, held, DomKeyEvent{});
}

void TypeDomText(Platform& p, DomKeysHeld& held, std::string_view utf8) {
  held.deadKeyPending = false;
  while (!utf8.empty()) {
    const auto [code, length] = DecodeUtf8(utf8);
    utf8.remove_prefix(length == 0 ? 1 : length);
    if (length == 0) continue;                              // a malformed byte types nothing
    if (code == U'\r' && utf8.starts_with('\n')) continue;  // one line end
    if (code == U'\n' || code == U'\r') {
      const KeyCode enter = EnterKey(false);
      PushKey(p, enter.character, enter.scanCode);
    } else {
      TypeCharacter(p, code, 0);
    }
  }
}

bool PressNamedKey(Platform& p, DomKeysHeld& held, std::string_view name) {
  DomKeyEvent e;
  std::string code;
  for (const NamedKeyEvent& named : kNamedKeyEvents) {
    if (named.name == name) {
      e.key = named.key;
      e.code = named.code;
    }
  }
  if (e.key.empty() && name.size() == 1 &&
      ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
    code = CharacterKeyCode(name[0]);
    e.key = name;
    e.code = code;
  }
  if (e.key.empty()) return false;
  HandleDomKeyDown(p, held, e);
  HandleDomKeyUp(p, held, e);
  return true;
}

}  // namespace kv
