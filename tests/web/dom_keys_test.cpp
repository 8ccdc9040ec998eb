// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The browser's key events as the keyboard BIOS: the codes of named keys with
// their modifiers, typed characters with the scan code of their place, which
// keys the browser keeps, and the shift-state bytes.
#include "dom_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/platform.h"
#include "support/machine/key_machine.h"

namespace kv::test {
namespace {

struct Page : KeyMachine {
  std::vector<KeyCode> Buffer() { return BufferWords(); }
  DomKeyAction Down(DomKeyEvent e) { return HandleDomKeyDown(p, held, e); }
  // Carries modifiers and a pending dead key from one event to the next, so the events of one
  // sequence must go through the same Page.
  DomKeysHeld held;
};

// The arguments follow the browser's event: `key` is what the key means under the current layout,
// `code` is its place on the keyboard. Both are views, which is fine for the literals used here.
// The meta and Caps Lock flags keep their defaults, and tests that need them set them afterwards.
DomKeyEvent Key(std::string_view key, std::string_view code, bool shift = false, bool ctrl = false,
                bool alt = false) {
  return DomKeyEvent{.key = key, .code = code, .shift = shift, .ctrl = ctrl, .alt = alt};
}

TEST(DomKeys, NamedKeysGiveTheEnhancedKeyboardBiosCodes) {
  struct Case {
    DomKeyEvent event;
    KeyCode code;
  };
  // A pair is the character and the scan code, with character 0 for keys that type none. Modifiers
  // may change either half: Ctrl turns Enter's 13 into 10 under the same scan code, while Shift
  // moves F2 to scan code 0x55. The keypad's Enter and left arrow give the same codes as the main
  // ones.
  const std::vector<Case> cases = {
      {Key("F1", "F1"), {0, 0x3B}},
      {Key("F5", "F5"), {0, 0x3F}},
      {Key("F9", "F9"), {0, 0x43}},
      {Key("F10", "F10"), {0, 0x44}},
      {Key("F2", "F2", true), {0, 0x55}},
      {Key("F3", "F3", false, true), {0, 0x60}},
      {Key("F10", "F10", false, false, true), {0, 0x71}},
      {Key("F12", "F12"), {0, 0x86}},
      {Key("Enter", "NumpadEnter"), {13, 0x1C}},
      {Key("Enter", "Enter", false, true), {10, 0x1C}},
      {Key("Escape", "Escape"), {27, 0x01}},
      {Key("Backspace", "Backspace"), {8, 0x0E}},
      {Key("Backspace", "Backspace", false, true), {127, 0x0E}},
      {Key("Tab", "Tab"), {9, 0x0F}},
      {Key("Tab", "Tab", true), {0, 0x0F}},
      {Key("ArrowLeft", "ArrowLeft"), {0, 0x4B}},
      {Key("ArrowLeft", "Numpad4"), {0, 0x4B}},
      {Key("ArrowLeft", "ArrowLeft", false, true), {0, 0x73}},
      {Key("Home", "Home"), {0, 0x47}},
      {Key("Delete", "Delete"), {0, 0x53}},
  };
  for (const Case& c : cases) {
    const std::string name(c.event.key);
    // Stops the test here when there is no code, since the next line dereferences the optional.
    ASSERT_TRUE(NamedKeyCode(c.event).has_value()) << name;
    EXPECT_EQ(*NamedKeyCode(c.event), c.code) << name;
  }
  EXPECT_FALSE(NamedKeyCode(Key("F11", "F11"))) << "the page's full-screen key";
  EXPECT_FALSE(NamedKeyCode(Key("a", "KeyA")));
  EXPECT_FALSE(NamedKeyCode(Key("F13", "F13")));
}

// Ctrl alone means a browser shortcut, but Ctrl and Alt together are how AltGr arrives, so that
// pair must still type. Names such as "Shift" and "Dead" are longer than one character and type
// nothing, and neither does "\xC3", a lead byte without the byte that should follow it.
TEST(DomKeys, ACharacterIsTypedOnlyWhereTheKeyTypesOne) {
  EXPECT_EQ(TypedCharacter(Key("a", "KeyA")), U'a');
  EXPECT_EQ(TypedCharacter(Key("^", "Backquote")), U'^');
  EXPECT_EQ(TypedCharacter(Key("²", "Digit2", false, true, true)), U'²') << "AltGr types";
  EXPECT_EQ(TypedCharacter(Key("ä", "Quote")), U'ä');
  EXPECT_FALSE(TypedCharacter(Key("r", "KeyR", false, true))) << "Ctrl+R is the browser's";
  DomKeyEvent meta = Key("c", "KeyC");
  meta.meta = true;
  EXPECT_FALSE(TypedCharacter(meta));
  EXPECT_FALSE(TypedCharacter(Key("Dead", "Backquote"))) << "a dead key types with the next";
  EXPECT_FALSE(TypedCharacter(Key("Shift", "ShiftLeft")));
  EXPECT_FALSE(TypedCharacter(Key("\xC3", "KeyA"))) << "broken UTF-8";
}

// The return value tells the page whether to suppress the browser's own action. Seven presses
// leave five entries in the buffer: Ctrl+R goes to the browser and F11 toggles the full screen,
// and neither is stored.
TEST(DomKeys, KeyPressesFillTheBufferAndSayWhichTheBrowserKeeps) {
  Page page;
  EXPECT_EQ(page.Down(Key("3", "Digit3")), DomKeyAction::Taken);
  EXPECT_EQ(page.Down(Key("F5", "F5")), DomKeyAction::Taken) << "no reload";
  EXPECT_EQ(page.Down(Key("Backspace", "Backspace")), DomKeyAction::Taken) << "no page back";
  EXPECT_EQ(page.Down(Key("²", "Digit2", false, true, true)), DomKeyAction::Taken);
  EXPECT_EQ(page.Down(Key("+", "Equal", true)), DomKeyAction::Taken);
  EXPECT_EQ(page.Down(Key("r", "KeyR", false, true)), DomKeyAction::Browser);
  EXPECT_EQ(page.Down(Key("F11", "F11")), DomKeyAction::ToggleFullscreen);
  EXPECT_EQ(page.Buffer(),
            (std::vector<KeyCode>{{'3', 0x04}, {0, 0x3F}, {8, 0x0E}, {0, 0xF2}, {'+', 0x0D}}))
      << "² types the code the window gives it";
}

// The steps build on each other: every check expects the bits left by the events before it. The
// first byte tells which modifiers are in effect, the second which of the left Ctrl and Caps Lock
// keys are physically down.
TEST(DomKeys, ModifierKeysSetTheShiftStateBytes) {
  Page page;
  EXPECT_EQ(page.Down(Key("Shift", "ShiftRight", true)), DomKeyAction::Taken);
  EXPECT_EQ(BiosByte(page.p, kBiosShiftState1), kRightShiftDown);
  page.Down(Key("Control", "ControlLeft", true, true));
  EXPECT_EQ(BiosByte(page.p, kBiosShiftState1), kRightShiftDown | kCtrlDown);
  EXPECT_EQ(BiosByte(page.p, kBiosShiftState2), 0x01) << "left Ctrl held";
  // Ctrl is still held while Shift goes up, so only the Shift bit may disappear.
  HandleDomKeyUp(page.p, page.held, Key("Shift", "ShiftRight", false, true));
  EXPECT_EQ(BiosByte(page.p, kBiosShiftState1), kCtrlDown);
  DomKeyEvent caps = Key("CapsLock", "CapsLock", false, true);
  // The event reports the lock as switched on, which is separate from the key being held: the one
  // sets kCapsLockOn in the first byte, the other 0x40 in the second.
  caps.capsLock = true;
  page.Down(caps);
  EXPECT_EQ(BiosByte(page.p, kBiosShiftState1), kCtrlDown | kCapsLockOn);
  EXPECT_EQ(BiosByte(page.p, kBiosShiftState2), 0x01 | 0x40) << "Caps Lock held too";
  // Clears everything at once without key-up events, the Caps Lock state included.
  ReleaseDomKeys(page.p, page.held);
  EXPECT_EQ(BiosByte(page.p, kBiosShiftState1), 0);
  EXPECT_EQ(BiosByte(page.p, kBiosShiftState2), 0);
  EXPECT_TRUE(page.Buffer().empty()) << "modifiers put no key into the buffer";
}

// What a superscript digit types: a code of its own, the exponent.
KeyCode Exponent(int n) {
  return {0, static_cast<uint8_t>(kScanSuperscriptBase + n)};
}

// A German keyboard's ^ is a dead key: the key after it says what it types.
TEST(DomKeys, ADeadKeyWithADigitTypesTheExponentAndWithABlankTheCaret) {
  struct Case {
    std::vector<DomKeyEvent> keys;
    std::vector<KeyCode> typed;
  };
  const DomKeyEvent dead = Key("Dead", "Backquote");
  const std::vector<Case> cases = {
      {{Key("j", "KeyJ"), dead, Key("2", "Digit2")}, {{'j', 0x24}, Exponent(2)}},
      {{dead, Key("9", "Digit9")}, {Exponent(9)}},
      {{dead, Key(" ", "Space")}, {{'^', 0x29}}},
      {{dead, dead}, {{'^', 0x29}}},
      {{dead, Key("1", "Digit1")}, {{'^', 0x29}, {'1', 0x02}}},
      {{dead, Key("a", "KeyA")}, {{'^', 0x29}, {'a', 0x1E}}},
      {{dead, Key("\u00E2", "KeyA")}, {{0x83, 0x1E}}},
      {{dead, Key("Enter", "Enter"), Key("2", "Digit2")}, {{13, 0x1C}, {'2', 0x03}}},
      {{dead, Key("Shift", "ShiftLeft", true), Key("3", "Digit3", true)}, {Exponent(3)}},
  };
  for (const Case& c : cases) {
    // A new page for each case keeps a dead key left pending by one from changing the next.
    Page page;
    for (const DomKeyEvent& key : c.keys) EXPECT_EQ(page.Down(key), DomKeyAction::Taken);
    EXPECT_EQ(page.Buffer(), c.typed) << c.keys.size() << " keys, the last " << c.keys.back().key;
  }
}

TEST(DomKeys, TextWithoutKeyEventsIsTypedThroughTheSameMapping) {
  Page page;
  page.Down(Key("Dead", "Backquote"));
  // Text has no key places, so its characters carry scan code 0; only the line end gets Enter's
  // full code, and CR with LF counts as one Enter. The 2 after the minus stays a plain digit
  // because only the superscript characters turn into exponents.
  TypeDomText(page.p, page.held, "f\u00B2-2fk+k\u00B3J\r\n\xFF\u20AC");
  EXPECT_EQ(page.Buffer(), (std::vector<KeyCode>{{'f', 0},
                                                 Exponent(2),
                                                 {'-', 0},
                                                 {'2', 0},
                                                 {'f', 0},
                                                 {'k', 0},
                                                 {'+', 0},
                                                 {'k', 0},
                                                 Exponent(3),
                                                 {'J', 0},
                                                 {13, 0x1C}}))
      << "the dead key is forgotten, a malformed byte and a character without a code page 437 byte "
         "type nothing";
  EXPECT_FALSE(page.held.deadKeyPending);
}

TEST(DomKeys, TheKeypadsNamesPressTheKeysOfTheKeyboard) {
  struct Case {
    std::string_view name;
    KeyCode code;
  };
  // The plus has the scan code of the numeric keypad, 0x4E, and not the 0x0D that the Equal key
  // gives; the minus has that of the main row.
  const std::vector<Case> cases = {
      {"Enter", {13, 0x1C}}, {"Esc", {27, 0x01}}, {"Left", {0, 0x4B}}, {"Backspace", {8, 0x0E}},
      {"F1", {0, 0x3B}},     {"F2", {0, 0x3C}},   {"F9", {0, 0x43}},   {"a", {'a', 0x1E}},
      {"z", {'z', 0x2C}},    {"0", {'0', 0x0B}},  {"7", {'7', 0x08}},  {"+", {'+', 0x4E}},
      {"-", {'-', 0x0C}},
  };
  for (const Case& c : cases) {
    Page page;
    EXPECT_TRUE(PressNamedKey(page.p, page.held, c.name)) << c.name;
    EXPECT_EQ(page.Buffer(), std::vector<KeyCode>{c.code}) << c.name;
  }
  // One page takes all the refused names, so the empty buffer at the end covers every one of them.
  // Names are case-sensitive: "a" is a key, "A" is not.
  Page page;
  for (std::string_view name : {"", "A", "Shift", "F11", "aa", "Space", "%"}) {
    EXPECT_FALSE(PressNamedKey(page.p, page.held, name)) << name;
  }
  EXPECT_TRUE(page.Buffer().empty());
}

}  // namespace
}  // namespace kv::test
