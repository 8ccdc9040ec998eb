/*
 * Turns SDL keyboard events into what a PC BIOS would leave behind: key codes in the keyboard
 * buffer and the two shift-state bytes. HandleKeyDown pushes keys whose code follows from the
 * press itself, such as Enter, cursor keys and Ctrl with a letter. Other characters wait for the
 * text event, where HandleTextInput converts them to code page 437 and adds the scan code
 * remembered from the press. KeyInput links these calls, so events must be handled in the order
 * SDL delivers them. UpdateShiftState rebuilds the state bytes on key presses and releases, and
 * the backend also calls it at start and on focus gain.
 */
#include "platform/backends/sdl/sdl_keys.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/platform.h"

namespace kv {
namespace {

// SDL's modifiers have no Insert state, so this bit lives only in the BIOS byte: HandleKeyDown
// flips it and UpdateShiftState carries it over.
constexpr uint8_t kInsertOn = 0x80;  // first shift-state byte

// Second shift-state byte: keys held down.
constexpr uint8_t kLeftCtrlHeld = 0x01;
constexpr uint8_t kLeftAltHeld = 0x02;
constexpr uint8_t kSysReqHeld = 0x04;
constexpr uint8_t kScrollLockHeld = 0x10;
constexpr uint8_t kNumLockHeld = 0x20;
constexpr uint8_t kCapsLockHeld = 0x40;
constexpr uint8_t kInsertHeld = 0x80;

constexpr uint8_t kScanPageUp = 0x49;
constexpr uint8_t kScanPageDown = 0x51;
// First of ten consecutive codes, F1 to F10: Shift+F3 is 0x54 + 2 = 0x56. The Ctrl row below works
// the same way.
constexpr uint8_t kScanShiftF1 = 0x54;
constexpr uint8_t kScanCtrlF1 = 0x5E;
// F12 moves up by 2 for each row: 0x86 plain, 0x88 with Shift, 0x8A with Ctrl, 0x8C with Alt.
constexpr uint8_t kScanF12 = 0x86;

// A character of 0 tells the reader of the buffer to look at the scan code instead.
KeyCode Extended(uint8_t scanCode) {
  return KeyCode{0, scanCode};
}

// The cursor block, with the codes the enhanced keyboard BIOS gives with Ctrl.
std::optional<KeyCode> CursorKey(uint8_t plain, bool ctrl) {
  // plain is the scan code without modifiers. Shift and Alt are not looked at, so they leave a
  // cursor key's code as it is.
  if (!ctrl) return Extended(plain);
  switch (plain) {
    case kScanLeft:
      return Extended(0x73);
    case kScanRight:
      return Extended(0x74);
    case kScanEnd:
      return Extended(0x75);
    case kScanPageDown:
      return Extended(0x76);
    case kScanHome:
      return Extended(0x77);
    case kScanPageUp:
      return Extended(0x84);
    case kScanUp:
      return Extended(0x8D);
    case kScanDown:
      return Extended(0x91);
    case kScanIns:
      return Extended(0x92);
    case kScanDel:
      return Extended(0x93);
    default:
      return Extended(plain);
  }
}

// The keypad's keys as cursor keys, while Num Lock is off.
uint8_t KeypadCursorScanCode(SDL_Scancode scancode) {
  // Returns 0 for a key that is no cursor key, which includes the 5 in the middle of the keypad.
  switch (scancode) {
    case SDL_SCANCODE_KP_7:
      return kScanHome;
    case SDL_SCANCODE_KP_8:
      return kScanUp;
    case SDL_SCANCODE_KP_9:
      return kScanPageUp;
    case SDL_SCANCODE_KP_4:
      return kScanLeft;
    case SDL_SCANCODE_KP_6:
      return kScanRight;
    case SDL_SCANCODE_KP_1:
      return kScanEnd;
    case SDL_SCANCODE_KP_2:
      return kScanDown;
    case SDL_SCANCODE_KP_3:
      return kScanPageDown;
    case SDL_SCANCODE_KP_0:
      return kScanIns;
    case SDL_SCANCODE_KP_PERIOD:
      return kScanDel;
    default:
      return 0;
  }
}

// The separate cursor keys, whatever Num Lock says; 0 for any other key. PcScanCode and
// KeyPressCode share this table.
uint8_t CursorBlockScanCode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_HOME:
      return kScanHome;
    case SDL_SCANCODE_UP:
      return kScanUp;
    case SDL_SCANCODE_PAGEUP:
      return kScanPageUp;
    case SDL_SCANCODE_LEFT:
      return kScanLeft;
    case SDL_SCANCODE_RIGHT:
      return kScanRight;
    case SDL_SCANCODE_END:
      return kScanEnd;
    case SDL_SCANCODE_DOWN:
      return kScanDown;
    case SDL_SCANCODE_PAGEDOWN:
      return kScanPageDown;
    case SDL_SCANCODE_INSERT:
      return kScanIns;
    case SDL_SCANCODE_DELETE:
      return kScanDel;
    default:
      return 0;
  }
}

// Decodes one UTF-8 sequence; a malformed byte stands for itself and is skipped.
char32_t NextCodePoint(const unsigned char*& at) {
  // The text must end in a zero byte and at must not be on it. A bad lead byte or a missing
  // continuation byte gives U+FFFD.
  const unsigned char lead = *at++;
  int extra = 0;
  char32_t code = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    // at stays on the byte that broke the sequence, so it is decoded next: C3 41 gives U+FFFD,
    // then 'A'. The closing zero is no continuation byte either, so a cut-off sequence cannot run
    // past the end.
    if ((*at & 0xC0) != 0x80) return 0xFFFD;
    // E2 82 AC starts as 2, becomes 2 * 64 + 2 = 130, then 130 * 64 + 0x2C = 0x20AC, the euro
    // sign.
    code = (code << 6) | (*at++ & 0x3F);
  }
  return code;
}

bool Held(const uint8_t* keysHeld, SDL_Scancode scancode) {
  return keysHeld[scancode] != 0;
}

}  // namespace

// The code belongs to the key's position, not to its label: the key that types Z on a German
// keyboard is SDL_SCANCODE_Y and gives 0x15. Keys without an entry give 0.
uint8_t PcScanCode(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return static_cast<uint8_t>(kScanF1 + (scancode - SDL_SCANCODE_F1));
  }
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE:
      return kScanEsc;
    case SDL_SCANCODE_1:
      return 0x02;
    case SDL_SCANCODE_2:
      return 0x03;
    case SDL_SCANCODE_3:
      return 0x04;
    case SDL_SCANCODE_4:
      return 0x05;
    case SDL_SCANCODE_5:
      return 0x06;
    case SDL_SCANCODE_6:
      return 0x07;
    case SDL_SCANCODE_7:
      return 0x08;
    case SDL_SCANCODE_8:
      return 0x09;
    case SDL_SCANCODE_9:
      return 0x0A;
    case SDL_SCANCODE_0:
      return 0x0B;
    case SDL_SCANCODE_MINUS:
      return 0x0C;
    case SDL_SCANCODE_EQUALS:
      return 0x0D;
    case SDL_SCANCODE_BACKSPACE:
      return kScanBackspace;
    case SDL_SCANCODE_TAB:
      return kScanTab;
    case SDL_SCANCODE_Q:
      return 0x10;
    case SDL_SCANCODE_W:
      return 0x11;
    case SDL_SCANCODE_E:
      return 0x12;
    case SDL_SCANCODE_R:
      return 0x13;
    case SDL_SCANCODE_T:
      return 0x14;
    case SDL_SCANCODE_Y:
      return 0x15;
    case SDL_SCANCODE_U:
      return 0x16;
    case SDL_SCANCODE_I:
      return 0x17;
    case SDL_SCANCODE_O:
      return 0x18;
    case SDL_SCANCODE_P:
      return 0x19;
    case SDL_SCANCODE_LEFTBRACKET:
      return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 0x1B;
    case SDL_SCANCODE_RETURN:
      return kScanEnter;
    case SDL_SCANCODE_LCTRL:
      return 0x1D;
    case SDL_SCANCODE_A:
      return 0x1E;
    case SDL_SCANCODE_S:
      return 0x1F;
    case SDL_SCANCODE_D:
      return 0x20;
    case SDL_SCANCODE_F:
      return 0x21;
    case SDL_SCANCODE_G:
      return 0x22;
    case SDL_SCANCODE_H:
      return 0x23;
    case SDL_SCANCODE_J:
      return 0x24;
    case SDL_SCANCODE_K:
      return 0x25;
    case SDL_SCANCODE_L:
      return 0x26;
    case SDL_SCANCODE_SEMICOLON:
      return 0x27;
    case SDL_SCANCODE_APOSTROPHE:
      return 0x28;
    case SDL_SCANCODE_GRAVE:
      return 0x29;
    case SDL_SCANCODE_LSHIFT:
      return 0x2A;
    case SDL_SCANCODE_BACKSLASH:
      return 0x2B;
    // The extra key of ISO keyboards shares the code of the backslash key, whose place it takes.
    case SDL_SCANCODE_NONUSHASH:
      return 0x2B;
    case SDL_SCANCODE_Z:
      return 0x2C;
    case SDL_SCANCODE_X:
      return 0x2D;
    case SDL_SCANCODE_C:
      return 0x2E;
    case SDL_SCANCODE_V:
      return 0x2F;
    case SDL_SCANCODE_B:
      return 0x30;
    case SDL_SCANCODE_N:
      return 0x31;
    case SDL_SCANCODE_M:
      return 0x32;
    case SDL_SCANCODE_COMMA:
      return 0x33;
    case SDL_SCANCODE_PERIOD:
      return 0x34;
    case SDL_SCANCODE_SLASH:
      return 0x35;
    case SDL_SCANCODE_RSHIFT:
      return 0x36;
    case SDL_SCANCODE_KP_MULTIPLY:
      return 0x37;
    case SDL_SCANCODE_LALT:
      return 0x38;
    case SDL_SCANCODE_SPACE:
      return 0x39;
    case SDL_SCANCODE_CAPSLOCK:
      return 0x3A;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return 0x45;
    case SDL_SCANCODE_SCROLLLOCK:
      return 0x46;
    case SDL_SCANCODE_KP_7:
      return 0x47;
    case SDL_SCANCODE_KP_8:
      return 0x48;
    case SDL_SCANCODE_KP_9:
      return 0x49;
    case SDL_SCANCODE_KP_MINUS:
      return 0x4A;
    case SDL_SCANCODE_KP_4:
      return 0x4B;
    case SDL_SCANCODE_KP_5:
      return 0x4C;
    case SDL_SCANCODE_KP_6:
      return 0x4D;
    case SDL_SCANCODE_KP_PLUS:
      return 0x4E;
    case SDL_SCANCODE_KP_1:
      return 0x4F;
    case SDL_SCANCODE_KP_2:
      return 0x50;
    case SDL_SCANCODE_KP_3:
      return 0x51;
    case SDL_SCANCODE_KP_0:
      return 0x52;
    case SDL_SCANCODE_KP_PERIOD:
      return 0x53;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return 0x56;
    // These four keys return the same code as their twins in the main block. PC hardware tells
    // them apart by a prefix byte, which a single byte has no room for.
    case SDL_SCANCODE_KP_ENTER:
      return kScanEnter;
    case SDL_SCANCODE_KP_DIVIDE:
      return 0x35;
    case SDL_SCANCODE_RCTRL:
      return 0x1D;
    case SDL_SCANCODE_RALT:
      return 0x38;
    default:
      break;
  }
  // The separate cursor keys have the codes of the keypad keys that double for them: Page Up gives
  // 0x49, as keypad 9 does.
  if (const uint8_t cursor = CursorBlockScanCode(scancode); cursor != 0) return cursor;
  return 0;
}

// The code a press gives by itself, or nullopt when the character, if there is one, has to come
// from a text event. scancode is the position, key the layout's meaning of it.
std::optional<KeyCode> KeyPressCode(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool numLock = (modifiers & KMOD_NUM) != 0;

  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    const auto n = static_cast<uint8_t>(scancode - SDL_SCANCODE_F1);
    // With several modifiers down Alt wins over Ctrl and Ctrl over Shift: Ctrl+Shift+F2 gives 0x5E
    // + 1 = 0x5F.
    const uint8_t first = alt ? kScanAltF1 : ctrl ? kScanCtrlF1 : shift ? kScanShiftF1 : kScanF1;
    return Extended(static_cast<uint8_t>(first + n));
  }
  switch (scancode) {
    case SDL_SCANCODE_F12:
      return Extended(static_cast<uint8_t>(kScanF12 + (alt ? 6 : ctrl ? 4 : shift ? 2 : 0)));
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      // Ctrl turns the carriage return into a line feed; the scan code stays the same.
      return KeyCode{static_cast<uint8_t>(ctrl ? 10 : 13), kScanEnter};
    case SDL_SCANCODE_ESCAPE:
      return KeyCode{27, kScanEsc};
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode{static_cast<uint8_t>(ctrl ? 127 : 8), kScanBackspace};
    case SDL_SCANCODE_TAB:
      // Shift+Tab has no character and is known by its scan code alone.
      return shift ? Extended(kScanTab) : KeyCode{9, kScanTab};
    default:
      break;
  }
  if (const uint8_t cursor = CursorBlockScanCode(scancode); cursor != 0) {
    return CursorKey(cursor, ctrl);
  }
  // With Num Lock on, the keypad keys fall through to nullopt and their digits arrive as text.
  if (!numLock) {
    if (const uint8_t cursor = KeypadCursorScanCode(scancode); cursor != 0) {
      return CursorKey(cursor, ctrl);
    }
  }
  // Ctrl and a letter of the layout give its control character; the desktop sends no text.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) {
    // Ctrl+C gives 'c' - 'a' + 1 = 3. The letter comes from the layout and the scan code from the
    // position. With Alt also down no code is given here, so a character the layout makes from
    // that pair can still come as text.
    return KeyCode{static_cast<uint8_t>(key - SDLK_a + 1), PcScanCode(scancode)};
  }
  // Ordinary letters, digits and punctuation end here, as do modifier keys pressed alone.
  return std::nullopt;
}

KeyAction HandleKeyDown(Platform& p, KeyInput& input, const SDL_KeyboardEvent& event) {
  const SDL_Scancode scancode = event.keysym.scancode;
  const uint16_t modifiers = event.keysym.mod;
  // Stored before the early returns below: a press without a code of its own leaves it for the
  // text event that follows.
  input.textScanCode = PcScanCode(scancode);
  input.pressDelivered = false;
  input.held[static_cast<std::size_t>(scancode)] = 1;
  // Needs held to be up to date, since the second state byte is built from it. It also runs before
  // the Insert toggle, which then works on the fresh first byte.
  UpdateShiftState(p, modifiers, input.held.data());
  const bool alt = (modifiers & KMOD_ALT) != 0;
  // The window keeps F11 and Alt+Enter for itself, so the program gets no key from them. A repeat
  // is swallowed too, or holding the keys would flip the window back and forth.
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
  // Keypad 0 with Num Lock off counts as Insert as well. Ctrl+Insert has the code 0x92 and does
  // not toggle, and neither does a repeat, although its key is still pushed.
  if (code->character == 0 && code->scanCode == kScanIns && !event.repeat) {
    SetBiosByte(p, kBiosShiftState1, BiosByte(p, kBiosShiftState1) ^ kInsertOn);
  }
  PushKey(p, code->character, code->scanCode);
  // Tells HandleTextInput to drop the text of this press, which would otherwise enter the key
  // twice.
  input.pressDelivered = true;
  return KeyAction::None;
}

void HandleKeyUp(Platform& p, KeyInput& input, const SDL_KeyboardEvent& event) {
  // Text that comes after a release, with no new press, belongs to no known key and gets scan code
  // 0.
  input.textScanCode = 0;
  input.pressDelivered = false;
  input.held[static_cast<std::size_t>(event.keysym.scancode)] = 0;
  UpdateShiftState(p, event.keysym.mod, input.held.data());
}

void HandleTextInput(Platform& p, KeyInput& input, const char* utf8) {
  // A key press that gave its code already gets no second one from its text.
  if (input.pressDelivered) {
    // The flag covers one text event only; later text is typed again.
    input.pressDelivered = false;
    return;
  }
  uint8_t scanCode = input.textScanCode;
  // Used up by this event, so further text without a new press carries scan code 0.
  input.textScanCode = 0;
  const auto* at = reinterpret_cast<const unsigned char*>(utf8);
  while (*at != 0) {
    const char32_t code = NextCodePoint(at);
    // A character that code page 437 lacks is dropped without a key, and so is byte 0, which would
    // look like an extended key.
    if (const std::optional<uint8_t> byte = UnicodeToCp437(code); byte && *byte != 0) {
      PushKey(p, *byte, scanCode);
    }
    // Only the first character belongs to the pressed key. When a press yields "^a", '^' gets its
    // scan code and 'a' gets 0.
    scanCode = 0;
  }
}

// Rebuilds both bytes from SDL's current state instead of tracking changes, so a modifier released
// while the window had no focus is corrected at the next call.
void UpdateShiftState(Platform& p, uint16_t modifiers, const uint8_t* keysHeld) {
  // Every other bit starts at 0 and is set only if SDL reports its modifier.
  uint8_t state = BiosByte(p, kBiosShiftState1) & kInsertOn;
  if (modifiers & KMOD_RSHIFT) state |= kRightShiftDown;
  if (modifiers & KMOD_LSHIFT) state |= kLeftShiftDown;
  if (modifiers & KMOD_CTRL) state |= kCtrlDown;
  if (modifiers & KMOD_ALT) state |= kAltDown;
  if (modifiers & KMOD_SCROLL) state |= kScrollLockOn;
  if (modifiers & KMOD_NUM) state |= kNumLockOn;
  if (modifiers & KMOD_CAPS) state |= kCapsLockOn;

  uint8_t held = 0;
  // With a null keysHeld the second byte becomes 0. The right Ctrl and Alt keys have no bit here
  // and show only in the first byte.
  if (keysHeld) {
    if (Held(keysHeld, SDL_SCANCODE_LCTRL)) held |= kLeftCtrlHeld;
    if (Held(keysHeld, SDL_SCANCODE_LALT)) held |= kLeftAltHeld;
    if (Held(keysHeld, SDL_SCANCODE_SYSREQ)) held |= kSysReqHeld;
    if (Held(keysHeld, SDL_SCANCODE_SCROLLLOCK)) held |= kScrollLockHeld;
    if (Held(keysHeld, SDL_SCANCODE_NUMLOCKCLEAR)) held |= kNumLockHeld;
    if (Held(keysHeld, SDL_SCANCODE_CAPSLOCK)) held |= kCapsLockHeld;
    if (Held(keysHeld, SDL_SCANCODE_INSERT)) held |= kInsertHeld;
  }
  // A change in either byte also ends the backend's key test or key read, even when no key was
  // pushed.
  if (state != BiosByte(p, kBiosShiftState1)) SetBiosByte(p, kBiosShiftState1, state);
  if (held != BiosByte(p, kBiosShiftState2)) SetBiosByte(p, kBiosShiftState2, held);
}

}  // namespace kv
