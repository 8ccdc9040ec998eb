// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "keys/pc_keys.h"

#include <array>

#include "keys/keyboard.h"
#include "run/platform.h"

namespace kv {
namespace {

// Turns keys and their modifiers into BIOS key codes, and keeps the two shift-state bytes. The key
// functions depend on their arguments alone: they choose a scan code from constants or a table and
// pair it with a character, or with 0 through Extended. The shift-state functions share the byte
// at kBiosShiftState1 but own different bits of it: SetShiftState rebuilds what the ShiftKeys
// fields describe and carries the insert toggle over, while ToggleInsert flips that toggle alone.
constexpr uint8_t kInsertOn = 0x80;  // first shift-state byte

// Second shift-state byte: keys held down.
constexpr uint8_t kLeftCtrlHeld = 0x01;
constexpr uint8_t kLeftAltHeld = 0x02;
constexpr uint8_t kSysReqHeld = 0x04;
constexpr uint8_t kScrollLockHeld = 0x10;
constexpr uint8_t kNumLockHeld = 0x20;
constexpr uint8_t kCapsLockHeld = 0x40;
constexpr uint8_t kInsertHeld = 0x80;

// The first code of a run for F1 to F10: 0x54 to 0x5D with Shift, directly followed by 0x5E to
// 0x67 with Ctrl.
constexpr uint8_t kScanShiftF1 = 0x54;
constexpr uint8_t kScanCtrlF1 = 0x5E;
constexpr uint8_t kScanF12 = 0x86;

constexpr uint8_t kKeyCtrlEnter = 10;
constexpr uint8_t kKeyCtrlBackspace = 127;

struct CtrlCursor {
  uint8_t plain;
  uint8_t withCtrl;
};

// The Ctrl codes follow no fixed distance from the plain ones, so they are looked up row by row.
constexpr auto kCtrlCursor = std::to_array<CtrlCursor>({
    {kScanLeft, 0x73},
    {kScanRight, 0x74},
    {kScanEnd, 0x75},
    {kScanPageDown, 0x76},
    {kScanHome, 0x77},
    {kScanPageUp, 0x84},
    {kScanUp, 0x8D},
    {kScanDown, 0x91},
    {kScanIns, 0x92},
    {kScanDel, 0x93},
});

KeyCode Extended(uint8_t scanCode) {
  return KeyCode{0, scanCode};
}

// The order of the tests is the precedence: with Ctrl and Alt both down, the alt code is returned.
uint8_t ByModifier(const KeyModifiers& m, uint8_t plain, uint8_t shift, uint8_t ctrl, uint8_t alt) {
  if (m.alt) return alt;
  if (m.ctrl) return ctrl;
  if (m.shift) return shift;
  return plain;
}

// Which key sets which bit of which shift-state byte.
struct ShiftStateBit {
  bool ShiftKeys::*key;
  uint16_t byte;  // kBiosShiftState1 or kBiosShiftState2
  uint8_t bit;
};

// A field of ShiftKeys reaches the BIOS bytes only through its row here. The insert toggle has no
// row because ShiftKeys does not carry it.
constexpr std::array<ShiftStateBit, 14> kShiftStateBits = {{
    {&ShiftKeys::rightShift, kBiosShiftState1, kRightShiftDown},
    {&ShiftKeys::leftShift, kBiosShiftState1, kLeftShiftDown},
    {&ShiftKeys::ctrl, kBiosShiftState1, kCtrlDown},
    {&ShiftKeys::alt, kBiosShiftState1, kAltDown},
    {&ShiftKeys::scrollLockOn, kBiosShiftState1, kScrollLockOn},
    {&ShiftKeys::numLockOn, kBiosShiftState1, kNumLockOn},
    {&ShiftKeys::capsLockOn, kBiosShiftState1, kCapsLockOn},
    {&ShiftKeys::leftCtrlHeld, kBiosShiftState2, kLeftCtrlHeld},
    {&ShiftKeys::leftAltHeld, kBiosShiftState2, kLeftAltHeld},
    {&ShiftKeys::sysReqHeld, kBiosShiftState2, kSysReqHeld},
    {&ShiftKeys::scrollLockHeld, kBiosShiftState2, kScrollLockHeld},
    {&ShiftKeys::numLockHeld, kBiosShiftState2, kNumLockHeld},
    {&ShiftKeys::capsLockHeld, kBiosShiftState2, kCapsLockHeld},
    {&ShiftKeys::insertHeld, kBiosShiftState2, kInsertHeld},
}};

// The bits of one shift-state byte that the keys set.
uint8_t ShiftStateBits(const ShiftKeys& keys, uint16_t byte) {
  uint8_t bits = 0;
  for (const ShiftStateBit& b : kShiftStateBits) {
    if (b.byte == byte && keys.*b.key) bits |= b.bit;
  }
  return bits;
}
}  // namespace

KeyCode FunctionKey(int n, const KeyModifiers& m) {
  // F12 lies outside the runs of ten, and its codes are two apart: 0x86 plain, 0x88 with Shift,
  // 0x8A with Ctrl, 0x8C with Alt.
  if (n == 12) return Extended(ByModifier(m, kScanF12, kScanF12 + 2, kScanF12 + 4, kScanF12 + 6));
  const uint8_t first = ByModifier(m, kScanF1, kScanShiftF1, kScanCtrlF1, kScanAltF1);
  // Ctrl+F3 gives 0x5E + 3 - 1 = 0x60. An n of 11 would run into the next block: with Shift it
  // gives 0x5E, the code of Ctrl+F1.
  return Extended(static_cast<uint8_t>(first + n - 1));
}

KeyCode CursorKey(uint8_t plainScanCode, bool ctrl) {
  if (ctrl) {
    for (const CtrlCursor& key : kCtrlCursor) {
      if (key.plain == plainScanCode) return Extended(key.withCtrl);
    }
  }
  // Also reached with Ctrl down when the key has no row in the table; it then keeps its plain
  // code.
  return Extended(plainScanCode);
}

KeyCode EnterKey(bool ctrl) {
  return KeyCode{ctrl ? kKeyCtrlEnter : kKeyEnter, kScanEnter};
}

KeyCode BackspaceKey(bool ctrl) {
  return KeyCode{ctrl ? kKeyCtrlBackspace : kKeyBackspace, kScanBackspace};
}

KeyCode TabKey(bool shift) {
  // Both forms carry the same scan code, so only the character 0 tells Shift+Tab from Tab.
  return shift ? Extended(kScanTab) : KeyCode{kKeyTab, kScanTab};
}

KeyCode EscKey() {
  return KeyCode{kKeyEsc, kScanEsc};
}

void SetShiftState(Platform& p, const ShiftKeys& keys) {
  // The insert bit is taken from the present byte, since rebuilding from the keys alone would
  // clear it at each call.
  const auto state = static_cast<uint8_t>((BiosByte(p, kBiosShiftState1) & kInsertOn) |
                                          ShiftStateBits(keys, kBiosShiftState1));
  const uint8_t held = ShiftStateBits(keys, kBiosShiftState2);
  // A byte is written only when its value changes.
  if (state != BiosByte(p, kBiosShiftState1)) SetBiosByte(p, kBiosShiftState1, state);
  if (held != BiosByte(p, kBiosShiftState2)) SetBiosByte(p, kBiosShiftState2, held);
}

void ToggleInsert(Platform& p) {
  SetBiosByte(p, kBiosShiftState1, BiosByte(p, kBiosShiftState1) ^ kInsertOn);
}

}  // namespace kv
