// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The desktop keyboard as the keyboard BIOS: codes of key presses, text in code
// page 437, no key twice, the shift-state bytes, the window's own keys.
#include "sdl_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "run/platform.h"

namespace kv::test {
namespace {

struct Machine {
  Machine() { InitPlatform(p, backend, Adapter::Vga); }
  // Everything in the buffer, as ReadKey hands it out.
  std::vector<KeyCode> Keys() {
    std::vector<KeyCode> keys;
    while (!BufferEmpty(p)) {
      const uint8_t character = ReadKey(p);
      keys.push_back(KeyCode{character, character == 0 ? ReadKey(p) : uint8_t{0}});
    }
    return keys;
  }
  NullBackend backend;
  Platform p;
  KeyInput input;
};

SDL_KeyboardEvent Press(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers = 0,
                        bool repeat = false) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.state = SDL_PRESSED;
  event.repeat = repeat ? 1 : 0;
  event.keysym.scancode = scancode;
  event.keysym.sym = key;
  event.keysym.mod = modifiers;
  return event;
}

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
    KeyCode expected;
  };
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
    EXPECT_FALSE(KeyPressCode(scancode, key, static_cast<uint16_t>(modifiers)).has_value())
        << SDL_GetScancodeName(scancode);
  }
}

TEST(SdlKeys, EveryPhysicalKeyHasThePcKeyboardsScanCode) {
  struct Case {
    SDL_Scancode scancode;
    uint8_t pc;
  };
  // The main block, the locks, the keypad (the enhanced keyboard's extra keys share
  // the codes of the keys they copy), F1 to F10 and the cursor block.
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 0x01},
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
      {SDL_SCANCODE_BACKSPACE, 0x0E},
      {SDL_SCANCODE_TAB, 0x0F},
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
      {SDL_SCANCODE_RETURN, 0x1C},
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
      {SDL_SCANCODE_SPACE, 0x39},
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
      {SDL_SCANCODE_KP_ENTER, 0x1C},
      {SDL_SCANCODE_KP_DIVIDE, 0x35},
      {SDL_SCANCODE_RCTRL, 0x1D},
      {SDL_SCANCODE_RALT, 0x38},
      {SDL_SCANCODE_F1, 0x3B},
      {SDL_SCANCODE_F2, 0x3C},
      {SDL_SCANCODE_F3, 0x3D},
      {SDL_SCANCODE_F4, 0x3E},
      {SDL_SCANCODE_F5, 0x3F},
      {SDL_SCANCODE_F6, 0x40},
      {SDL_SCANCODE_F7, 0x41},
      {SDL_SCANCODE_F8, 0x42},
      {SDL_SCANCODE_F9, 0x43},
      {SDL_SCANCODE_F10, 0x44},
      {SDL_SCANCODE_HOME, 0x47},
      {SDL_SCANCODE_UP, 0x48},
      {SDL_SCANCODE_PAGEUP, 0x49},
      {SDL_SCANCODE_LEFT, 0x4B},
      {SDL_SCANCODE_RIGHT, 0x4D},
      {SDL_SCANCODE_END, 0x4F},
      {SDL_SCANCODE_DOWN, 0x50},
      {SDL_SCANCODE_PAGEDOWN, 0x51},
      {SDL_SCANCODE_INSERT, 0x52},
      {SDL_SCANCODE_DELETE, 0x53},
  };
  std::array<uint8_t, SDL_NUM_SCANCODES> expected{};
  for (const Case& c : cases) expected[c.scancode] = c.pc;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const auto scancode = static_cast<SDL_Scancode>(s);
    EXPECT_EQ(PcScanCode(scancode), expected[static_cast<std::size_t>(s)])
        << s << " " << SDL_GetScancodeName(scancode);
  }
  EXPECT_EQ(PcScanCode(SDL_NUM_SCANCODES), 0);
  EXPECT_EQ(PcScanCode(static_cast<SDL_Scancode>(-1)), 0);
}

TEST(SdlKeys, TextGoesInAsCodePage437WithTheKeysScanCode) {
  Machine m;
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS));
  HandleTextInput(m.p, m.input, "+");
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE));
  HandleTextInput(m.p, m.input, "\xC3\xA4");  // ä on a German layout
  HandleTextInput(m.p, m.input,
                  "\xE2\x82\xAC"
                  "b\xC3\x9F");  // € has no code page 437 byte
  // The scan codes stay in the buffer's key words; ReadKey gives the characters.
  EXPECT_EQ(BiosByte(m.p, kBiosBufferStart + 1), 0x4E);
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
  const std::vector<KeyCode> expected = {{0, 0xF2}, {0, 0xF3}, {0, 0xF4}, {0, 0xF9}, {'^', 0}};
  EXPECT_EQ(m.Keys(), expected);
  EXPECT_EQ(BiosByte(m.p, kBiosBufferStart + 9), 0x29) << "the caret keeps its key's scan code";
}

TEST(SdlKeys, NoKeyComesTwiceAndTheWindowKeysAreNotKeys) {
  Machine m;
  // Ctrl+A gave its control code; should the desktop send text as well, it is dropped.
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL));
  HandleTextInput(m.p, m.input, "a");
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
  HandleTextInput(m.p, m.input, "x");
  EXPECT_EQ(m.Keys(), (std::vector<KeyCode>{{1, 0}, {0, 0x3C}, {0, 0x3C}, {'x', 0}}))
      << "key repeat is delivered as the desktop repeats";
}

int gPrintScreens = 0;
void CountPrintScreen(Platform&) {
  ++gPrintScreens;
}

TEST(SdlKeys, PrintScreenRaisesTheVectorOnce) {
  Machine m;
  SetPrintScreenVector(m.p, InterruptVector{&CountPrintScreen});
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
  HandleKeyUp(m.p, m.input, Release(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS | KMOD_NUM));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), kCapsLockOn | kNumLockOn);
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT | KMOD_RALT));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), kRightShiftDown | kAltDown);

  // Insert toggles bit 7 and is held in the second byte; the other modifiers keep it.
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_INSERT, SDLK_INSERT));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), 0x80);
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState2), 0x80 | 0x00);
  HandleKeyUp(m.p, m.input, Release(SDL_SCANCODE_INSERT, SDLK_INSERT));
  HandleKeyDown(m.p, m.input, Press(SDL_SCANCODE_INSERT, SDLK_INSERT));
  EXPECT_EQ(BiosByte(m.p, kBiosShiftState1), 0x00);
}

}  // namespace
}  // namespace kv::test
