// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The keyboard as the BIOS keeps it: a ring buffer of key words (scan code in the
// high byte, character in the low byte) in the BIOS data area at segment 0x40,
// with its head and tail pointers and the two shift-state bytes. The ring holds
// 15 keys; keys typed while it is full wait behind it in order and move into it
// as the program reads, so that no typed key is lost while the program is busy.
// Emptying the ring (by reading it, or by setting its pointers equal) discards
// them too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace kv {

struct Platform;
struct TimeOfDay;

inline constexpr uint16_t kBiosShiftState1 = 0x17;
inline constexpr uint16_t kBiosShiftState2 = 0x18;
inline constexpr uint16_t kBiosBufferHead = 0x1A;
inline constexpr uint16_t kBiosBufferTail = 0x1C;
inline constexpr uint16_t kBiosBufferStart = 0x1E;
inline constexpr uint16_t kBiosBufferEnd = 0x3E;

// Bits of the first shift-state byte.
inline constexpr uint8_t kRightShiftDown = 0x01;
inline constexpr uint8_t kLeftShiftDown = 0x02;
inline constexpr uint8_t kCtrlDown = 0x04;
inline constexpr uint8_t kAltDown = 0x08;
inline constexpr uint8_t kScrollLockOn = 0x10;
inline constexpr uint8_t kNumLockOn = 0x20;
inline constexpr uint8_t kCapsLockOn = 0x40;

// Character codes of the keys the program reads by name.
inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyTab = 9;
inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeySpace = 32;

// Scan codes of the keys with a character that the program names.
inline constexpr uint8_t kScanEsc = 0x01;
inline constexpr uint8_t kScanBackspace = 0x0E;
inline constexpr uint8_t kScanTab = 0x0F;
inline constexpr uint8_t kScanEnter = 0x1C;
inline constexpr uint8_t kScanSpace = 0x39;

// Scan codes of keys without a character.
inline constexpr uint8_t kScanF1 = 0x3B;     // F2..F10 follow: 0x3C..0x44
inline constexpr uint8_t kScanAltF1 = 0x68;  // Alt+F2..Alt+F10 follow: 0x69..0x71
inline constexpr uint8_t kScanHome = 0x47;
inline constexpr uint8_t kScanUp = 0x48;
inline constexpr uint8_t kScanLeft = 0x4B;
inline constexpr uint8_t kScanRight = 0x4D;
inline constexpr uint8_t kScanEnd = 0x4F;
inline constexpr uint8_t kScanDown = 0x50;
inline constexpr uint8_t kScanIns = 0x52;
inline constexpr uint8_t kScanDel = 0x53;
// A superscript digit n (² ³ ⁴…⁹) typed as a character: 0 and this base plus n,
// a code that no key of the PC keyboard gives. The answer editor takes it as the
// exponent n; every other screen passes it over as any key it does not know.
inline constexpr uint8_t kScanSuperscriptBase = 0xF0;

// How many keys may wait behind a full ring: minutes of fast typing.
inline constexpr std::size_t kTypedAheadLimit = 4096;

struct Keyboard {
  std::array<uint8_t, 256> biosData{};  // segment 0x40
  uint8_t pendingScanCode = 0;          // second code of an extended key not yet read
  std::deque<uint16_t> behindRing;      // key words typed while the ring was full
};

void InitKeyboard(Keyboard& k);
uint8_t BiosByte(const Platform& p, uint16_t offset);
uint16_t BiosWord(const Platform& p, uint16_t offset);
void SetBiosByte(Platform& p, uint16_t offset, uint8_t value);
void SetBiosWord(Platform& p, uint16_t offset, uint16_t value);

// Puts a key word into the buffer as the keyboard interrupt does, behind the
// ring when the ring is full; false only when kTypedAheadLimit keys wait there too.
bool PushKey(Platform& p, uint8_t character, uint8_t scanCode);
bool BufferEmpty(const Platform& p);

// Keyboard service 16h function 01h: is a key waiting? Does not wait, but an empty
// buffer lets the backend deliver input (it paces the caller's loop).
bool BiosKeyWaiting(Platform& p);
// Is a key (or the second code of an extended key) waiting? Does not wait.
bool KeyPressed(Platform& p);
// The same, only looking: no input is let in, the caller's loop is not paced.
bool KeyWaiting(const Platform& p);
// The same for a caller that shows nothing new before the clock reads `until`
// (a time of day): finding no key, the backend may wait for one until then.
bool KeyPressedIdlingUntil(Platform& p, const TimeOfDay& until);
// BiosKeyWaiting for a caller that shows nothing new before a key comes or the
// shift state changes: finding no key, the backend may wait for input that long.
bool KeyPressedIdlingUntilInput(Platform& p);
// Waits for a key and returns one code without echo: a character, or 0 and then
// the scan code on the next call.
uint8_t ReadKey(Platform& p);

}  // namespace kv
