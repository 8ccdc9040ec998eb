// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The desktop keyboard as the keyboard BIOS: codes of key presses, text in code
// page 437, no key twice, the shift-state bytes, the window's own keys.
#include "sdl_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "run/platform.h"
#include "support/machine/key_machine.h"

namespace kv::test {
namespace {

// Feeds made-up SDL keyboard events to the key handlers and checks what arrives on the BIOS side.
// Two tests ask KeyPressCode and PcScanCode directly; the others send Press and Release events and
// text through the handlers, then look at the BIOS bytes, the queued keys or the returned
// KeyAction. The KeyInput beside the platform carries state from one event to the next, such as
// the scan code that following text takes over, so the order of calls within a test matters.
struct Machine : KeyMachine {
  std::vector<KeyCode> Keys() { return ReadAll(); }
  KeyInput input;
};

// The modifiers are the state after the press, as SDL reports it: pressing left Shift itself comes
// with KMOD_LSHIFT already set.
SDL_KeyboardEvent Press(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers = 0,
                        bool repeat = false) {
  // The empty braces zero the fields that are not set below, such as the timestamp and the window.
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.state = SDL_PRESSED;
  event.repeat = repeat ? 1 : 0;
  event.keysym.scancode = scancode;
  event.keysym.sym = key;
  event.keysym.mod = modifiers;
  return event;
}

// Reuses Press and changes only what tells a release apart. The modifiers are those still held
// afterwards, so letting go of Shift while Ctrl is down passes KMOD_LCTRL alone.
SDL_KeyboardEvent Release(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers = 0) {
  SDL_KeyboardEvent event = Press(scancode, key, modifiers);
  event.type = SDL_KEYUP;
  event.state = SDL_RELEASED;
  return event;
}

TEST(SdlKeys, KeyPressesWithoutTextGiveTheirBiosCodes) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode key;
    uint16_t modifiers;
    // Character first, scan code second. A character of 0 marks a key without one, told apart by
    // the second number alone.
    KeyCode expected;
  };
  // F1 to F10 count up from a base chosen by the modifier: 0x3B plain, 0x54 Shift, 0x5E Ctrl, 0x68
  // Alt, so Shift+F3 is 0x54 + 2 = 0x56. F12 lies outside these runs and goes from 0x86 in steps
  // of two. For Ctrl and a letter the character comes from the layout's key and the scan code from
  // the physical one: Z on the Y key gives 26 with 0x15.
  const Case cases[] = {
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, {13, 0x1C}},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, {13, 0x1C}},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, {27, 0x01}},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, {8, 0x0E}},
      {SDL_SCANCODE_TAB, SDLK_TAB, 0, {9, 0x0F}},
      {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, {0, 0x0F}},
      {SDL_SCANCODE_F1, SDLK_F1, 0, {0, 0x3B}},
      {SDL_SCANCODE_F2, SDLK_F2, 0, {0, 0x3C}},
      {SDL_SCANCODE_F9, SDLK_F9, 0, {0, 0x43}},
      {SDL_SCANCODE_F10, SDLK_F10, 0, {0, 0x44}},
      {SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT, {0, 0x68}},
      {SDL_SCANCODE_F10, SDLK_F10, KMOD_RALT, {0, 0x71}},
      {SDL_SCANCODE_F3, SDLK_F3, KMOD_RSHIFT, {0, 0x56}},
      {SDL_SCANCODE_F3, SDLK_F3, KMOD_LCTRL, {0, 0x60}},
      {SDL_SCANCODE_F12, SDLK_F12, 0, {0, 0x86}},
      // Alt before Ctrl before Shift.
      {SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL | KMOD_LSHIFT, {0, 0x5E}},
      {SDL_SCANCODE_F12, SDLK_F12, KMOD_LSHIFT, {0, 0x88}},
      {SDL_SCANCODE_F12, SDLK_F12, KMOD_RCTRL | KMOD_LSHIFT, {0, 0x8A}},
      {SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT | KMOD_LCTRL, {0, 0x8C}},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, {10, 0x1C}},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_RCTRL, {127, 0x0E}},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LCTRL | KMOD_LSHIFT, {27, 0x01}},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, {0, 0x4B}},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, {0, 0x4D}},
      {SDL_SCANCODE_UP, SDLK_UP, 0, {0, 0x48}},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 0, {0, 0x50}},
      {SDL_SCANCODE_HOME, SDLK_HOME, 0, {0, 0x47}},
      {SDL_SCANCODE_END, SDLK_END, 0, {0, 0x4F}},
      {SDL_SCANCODE_INSERT, SDLK_INSERT, 0, {0, 0x52}},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, 0, {0, 0x53}},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, {0, 0x73}},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_RCTRL, {0, 0x84}},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_LCTRL | KMOD_NUM, {0, 0x93}},
      // The keypad's cursor keys while Num Lock is off.
      {SDL_SCANCODE_KP_4, SDLK_KP_4, 0, {0, 0x4B}},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, {0, 0x53}},
      {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_LCTRL, {0, 0x77}},
      // Ctrl and a letter of the layout (here a German Z on the US Y key).
      {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, {3, 0x2E}},
      {SDL_SCANCODE_Y, SDLK_z, KMOD_RCTRL, {26, 0x15}},
  };
  for (const Case& c : cases) {
    const auto code = KeyPressCode(c.scancode, c.key, c.modifiers);
    // Must stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(code.has_value()) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(*code, c.expected) << SDL_GetScancodeName(c.scancode) << " mod " << c.modifiers;
  }
  // Keys whose characters come as text have no code of their own.
  for (const auto& [scancode, key, modifiers] :
       {std::tuple{SDL_SCANCODE_A, SDLK_a, 0}, std::tuple{SDL_SCANCODE_SPACE, SDLK_SPACE, 0},
        std::tuple{SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0},
        std::tuple{SDL_SCANCODE_KP_4, SDLK_KP_4, static_cast<int>(KMOD_NUM)},
        std::tuple{SDL_SCANCODE_MINUS, SDLK_MINUS, 0},
        std::tuple{SDL_SCANCODE_Q, SDLK_q, static_cast<int>(KMOD_RCTRL | KMOD_RALT)},
        std::tuple{SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, static_cast<int>(KMOD_LSHIFT)}}) {
    // Keypad 4 with Num Lock is a digit and comes as text, while without it the table above
    // expects cursor left. Q with right Ctrl and right Alt gives no code either, though Ctrl alone
    // on a letter does: together they can stand for AltGr, which types a character.
    EXPECT_FALSE(KeyPressCode(scancode, key, static_cast<uint16_t>(modifiers)).has_value())
        << SDL_GetScancodeName(scancode);
  }
}

TEST(SdlKeys, EveryPhysicalKeyHasThePcKeyboardsScanCode) {
  // Starts at zero, so a key that neither list below names is expected to have no scan code. F11
  // and F12 are such keys, although KeyPressCode does give F12 a code.
  std::array<uint8_t, SDL_NUM_SCANCODES> expected{};
  // Along a row of the main block, F1 to F10 and the keypad the PC's scan codes
  // count up one by one (SDL's names of the keys, separated by '|').
  struct Row {
    std::string_view keys;
    uint8_t first;
  };
  // The rows join without a gap: Tab, the fifteenth name from 0x01, is 0x0F and Q follows with
  // 0x10; the last keypad key ends at 0x53.
  const Row rows[] = {
      {"Escape|1|2|3|4|5|6|7|8|9|0|-|=|Backspace|Tab", 0x01},
      {"Q|W|E|R|T|Y|U|I|O|P|[|]|Return|Left Ctrl|A|S|D|F|G|H|J|K|L|;|'|`|Left Shift|\\", 0x10},
      {"Z|X|C|V|B|N|M|,|.|/|Right Shift|Keypad *|Left Alt|Space|CapsLock", 0x2C},
      {"F1|F2|F3|F4|F5|F6|F7|F8|F9|F10|Numlock|ScrollLock", 0x3B},
      {"Keypad 7|Keypad 8|Keypad 9|Keypad -|Keypad 4|Keypad 5|Keypad 6|Keypad +|Keypad 1|"
       "Keypad 2|Keypad 3|Keypad 0|Keypad .",
       0x47},
  };
  for (const Row& row : rows) {
    uint8_t pc = row.first;
    for (std::string_view keys = row.keys; !keys.empty(); ++pc) {
      // For the last name find returns npos, and substr then takes the rest of the row. The copy
      // into a string supplies the terminating zero that SDL's lookup needs.
      const std::string name(keys.substr(0, keys.find('|')));
      // Removes the name and its separator. The last name has no separator, and removing more than
      // is left would be undefined, hence the min.
      keys.remove_prefix(std::min(keys.size(), name.size() + 1));
      const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
      // A misspelt name would otherwise write its code into the entry of the unknown key.
      ASSERT_NE(scancode, SDL_SCANCODE_UNKNOWN) << name;
      expected[scancode] = pc;
    }
  }
  // The enhanced keyboard's extra keys share the codes of the keys they copy;
  // the ISO keys have their own places.
  struct Case {
    SDL_Scancode scancode;
    uint8_t pc;
  };
  const Case cases[] = {
      {SDL_SCANCODE_NONUSHASH, 0x2B}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
      {SDL_SCANCODE_KP_ENTER, 0x1C},  {SDL_SCANCODE_KP_DIVIDE, 0x35},
      {SDL_SCANCODE_RCTRL, 0x1D},     {SDL_SCANCODE_RALT, 0x38},
      {SDL_SCANCODE_HOME, 0x47},      {SDL_SCANCODE_UP, 0x48},
      {SDL_SCANCODE_PAGEUP, 0x49},    {SDL_SCANCODE_LEFT, 0x4B},
      {SDL_SCANCODE_RIGHT, 0x4D},     {SDL_SCANCODE_END, 0x4F},
      {SDL_SCANCODE_DOWN, 0x50},      {SDL_SCANCODE_PAGEDOWN, 0x51},
      {SDL_SCANCODE_INSERT, 0x52},    {SDL_SCANCODE_DELETE, 0x53},
  };
  for (const Case& c : cases) expected[c.scancode] = c.pc;
  // Goes through the whole range rather than the listed keys, so a code given to a wrong key shows
  // up too.
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const auto scancode = static_cast<SDL_Scancode>(s);
    EXPECT_EQ(PcScanCode(scancode), expected[static_cast<std::size_t>(s)])
        << s << " " << SDL_GetScancodeName(scancode);
  }
  // One past the end and one before the start: both must give 0 instead of indexing a table out of
  // range.
  EXPECT_EQ(PcScanCode(SDL_NUM_SCANCODES), 0);
  EXPECT_EQ(PcScanCode(static_cast<SDL_Scancode>(-1)), 0);
}

TEST(SdlKeys, TextGoesInAsCodePage437WithTheKeysScanCode) {
  Machine m;
  // The press of a character key queues nothing itself; it only leaves its scan code for the text
  // that follows.
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS));
  HandleTextInput(m.p, m.input, "+");
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE));
  HandleTextInput(m.p, m.input, "\xC3\xA4");  // ä on a German layout
  // One text event may hold several characters. The euro sign is skipped without losing the b and
  // ß behind it, so five characters sent in this test make four keys.
  HandleTextInput(m.p, m.input,
                  "\xE2\x82\xAC"
                  "b\xC3\x9F");  // € has no code page 437 byte
  // The scan codes stay in the buffer's key words; ReadKey gives the characters.
  EXPECT_EQ(BiosByte(m.p, kBiosBufferStart + 1), 0x4E);
  // A key takes two bytes in the buffer, character then scan code, so the second key's scan code
  // is at offset 3. It is checked before the keys are read out.
  EXPECT_EQ(BiosByte(m.p, kBiosBufferStart + 3), 0x28);
  const auto keys = m.Keys();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].character, '+');
  EXPECT_EQ(keys[1].character, 0x84);
  EXPECT_EQ(keys[2].character, 'b');
  EXPECT_EQ(keys[3].character, 0xE1);
}

TEST(SdlKeys, SuperscriptDigitsComeAsCodesOfTheirOwnAndTheCaretAsItself) {
  Machine m;
  // AltGr+2 and AltGr+3 on a German layout; a compose sequence gives the others.
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_2, SDLK_2, KMOD_MODE));
  HandleTextInput(m.p, m.input, "\u00b2");
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_3, SDLK_3, KMOD_MODE));
  HandleTextInput(m.p, m.input, "\u00b3");
  HandleTextInput(m.p, m.input, "\u2074\u2079");
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_GRAVE, SDLK_CARET));
  HandleTextInput(m.p, m.input, "^");
  // The superscripts arrive with character 0 and 0xF0 plus the digit, so ² is 0xF2 and not its
  // code page byte 0xFD. A plain character is read with 0 as its second number.
  const std::vector<KeyCode> expected = {{0, 0xF2}, {0, 0xF3}, {0, 0xF4}, {0, 0xF9}, {'^', 0}};
  EXPECT_EQ(m.Keys(), expected);
  // The caret is the fifth key: 4 * 2 + 1 = 9.
  EXPECT_EQ(BiosByte(m.p, kBiosBufferStart + 9), 0x29) << "the caret keeps its key's scan code";
}

TEST(SdlKeys, NoKeyComesTwiceAndTheWindowKeysAreNotKeys) {
  Machine m;
  // Ctrl+A gave its control code; should the desktop send text as well, it is dropped.
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL));
  HandleTextInput(m.p, m.input, "a");
  // Both F2 events are marked as repeats and no first press precedes them, yet both must deliver a
  // key.
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_F2, SDLK_F2, 0, true));
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_F2, SDLK_F2, 0, true));
  EXPECT_EQ(HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_F11, SDLK_F11)),
            KeyAction::ToggleFullscreen);
  EXPECT_EQ(HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)),
            KeyAction::ToggleFullscreen);
  EXPECT_EQ(HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_F11, SDLK_F11, 0, true)),
            KeyAction::None)
      << "holding F11 toggles once";
  HandleKeyUp(m.p, m.input, Release(SDL_SCANCODE_F11, SDLK_F11));
  // The text dropped after Ctrl+A must not make later text disappear: this one has no press of its
  // own and still goes in.
  HandleTextInput(m.p, m.input, "x");
  EXPECT_EQ(m.Keys(), (std::vector<KeyCode>{{1, 0}, {0, 0x3C}, {0, 0x3C}, {'x', 0}}))
      << "key repeat is delivered as the desktop repeats";
}

// Global because the handler receives nothing but the platform.
int gPrintScreens = 0;
void CountPrintScreen(Platform&) {
  ++gPrintScreens;
}

TEST(SdlKeys, PrintScreenRaisesTheVectorOnce) {
  Machine m;
  SetPrintScreenVector(m.p, InterruptVector{&CountPrintScreen});
  // The counter outlives a test, so it is reset in case the test runs again in the same process.
  gPrintScreens = 0;
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN));
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, true));
  EXPECT_EQ(gPrintScreens, 1);
  EXPECT_TRUE(BufferEmpty(m.p));
}

TEST(SdlKeys, ModifiersAndLocksGoIntoTheShiftStateBytes) {
  Machine m;
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), kLeftShiftDown);
  // Left Ctrl shows in both bytes: as Ctrl of either side in the first, as the left key in bit 0
  // of the second.
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LSHIFT | KMOD_LCTRL));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), kLeftShiftDown | kCtrlDown);
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState2), 0x01) << "left Ctrl held";
  HandleKeyUp(m.p, m.input, Release(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LCTRL));
  HandleKeyUp(m.p, m.input, Release(SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), 0);
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState2), 0);
  EXPECT_TRUE(BufferEmpty(m.p)) << "a shift change is no key";

  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), kCapsLockOn);
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState2), 0x40) << "Caps Lock held";
  // Num Lock turns on here without a press of its key: the lock bits follow the modifiers of the
  // event, releases included.
  HandleKeyUp(m.p, m.input, Release(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS | KMOD_NUM));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), kCapsLockOn | kNumLockOn);
  // This event carries neither lock, so both lock bits must go out again; right Alt counts as Alt
  // in the first byte.
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT | KMOD_RALT));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), kRightShiftDown | kAltDown);

  // Insert toggles bit 7 and is held in the second byte; the other modifiers keep it.
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_INSERT, SDLK_INSERT));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), 0x80);
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState2), 0x80 | 0x00);
  HandleKeyUp(m.p, m.input, Release(SDL_SCANCODE_INSERT, SDLK_INSERT));
  // SDL has no modifier flag for Insert, so its state has to be kept between events. Only presses
  // toggle it: on, unchanged by the release, then off. If the release toggled as well, this press
  // would end at 0x80.
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_INSERT, SDLK_INSERT));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), 0x00);
}

}  // namespace
}  // namespace kv::test
