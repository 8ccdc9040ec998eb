// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "keys/keyboard.h"

#include <string>

#include "run/platform.h"

namespace kv {

void InitKeyboard(Keyboard& k) {
  k.biosData.fill(0);
  k.biosData[kBiosBufferHead] = kBiosBufferStart;
  k.biosData[kBiosBufferTail] = kBiosBufferStart;
  k.pendingScanCode = 0;
  k.behindRing.clear();
}

uint8_t BiosByte(const Platform& p, uint16_t offset) {
  return p.keyboard.biosData[offset & 0xFF];
}

uint16_t BiosWord(const Platform& p, uint16_t offset) {
  return static_cast<uint16_t>(BiosByte(p, offset) |
                               (BiosByte(p, static_cast<uint16_t>(offset + 1)) << 8));
}

void SetBiosByte(Platform& p, uint16_t offset, uint8_t value) {
  p.keyboard.biosData[offset & 0xFF] = value;
}

void SetBiosWord(Platform& p, uint16_t offset, uint16_t value) {
  SetBiosByte(p, offset, static_cast<uint8_t>(value & 0xFF));
  SetBiosByte(p, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

namespace {

// A pointer written by someone else may point anywhere; the BIOS would read
// garbage, we keep to the buffer.
uint16_t SanePointer(uint16_t pointer) {
  if (pointer < kBiosBufferStart || pointer >= kBiosBufferEnd || (pointer & 1) != 0) {
    return kBiosBufferStart;
  }
  return pointer;
}

uint16_t NextPointer(uint16_t pointer) {
  pointer = static_cast<uint16_t>(pointer + 2);
  return pointer >= kBiosBufferEnd ? kBiosBufferStart : pointer;
}

bool RingFull(const Platform& p) {
  return NextPointer(SanePointer(BiosWord(p, kBiosBufferTail))) ==
         SanePointer(BiosWord(p, kBiosBufferHead));
}

bool PushIntoRing(Platform& p, uint16_t word) {
  if (RingFull(p)) return false;
  const uint16_t tail = SanePointer(BiosWord(p, kBiosBufferTail));
  SetBiosWord(p, tail, word);
  SetBiosWord(p, kBiosBufferTail, NextPointer(tail));
  return true;
}

// Keys wait behind the ring only while it is full, since every read moves the
// next of them in. A ring with room while keys wait was emptied through its
// pointers, which flushes them as well.
void SettleKeysBehindRing(Platform& p) {
  std::deque<uint16_t>& behind = p.keyboard.behindRing;
  if (!behind.empty() && !RingFull(p)) behind.clear();
}

void MoveKeysIntoRing(Platform& p) {
  std::deque<uint16_t>& behind = p.keyboard.behindRing;
  while (!behind.empty() && PushIntoRing(p, behind.front())) behind.pop_front();
}

// Whether a key is in the buffer once the keys typed ahead behind it moved in.
bool KeyInBuffer(Platform& p) {
  SettleKeysBehindRing(p);
  return !BufferEmpty(p);
}

// After the backend idled for a key test: whether a key that came meanwhile counts.
bool KeyArrivedDuringTest(Platform& p) {
  return p.backend->KeysArrivingDuringATestCount() && !BufferEmpty(p);
}

}  // namespace

bool BufferEmpty(const Platform& p) {
  return SanePointer(BiosWord(p, kBiosBufferHead)) == SanePointer(BiosWord(p, kBiosBufferTail));
}

bool PushKey(Platform& p, uint8_t character, uint8_t scanCode) {
  SettleKeysBehindRing(p);
  const auto word = static_cast<uint16_t>(character | (scanCode << 8));
  if (p.keyboard.behindRing.empty() && PushIntoRing(p, word)) return true;
  if (p.keyboard.behindRing.size() >= kTypedAheadLimit) return false;
  p.keyboard.behindRing.push_back(word);
  return true;
}

bool BiosKeyWaiting(Platform& p) {
  if (KeyInBuffer(p)) return true;
  p.backend->IdleKeyTest(p);
  return KeyArrivedDuringTest(p);
}

bool KeyPressed(Platform& p) {
  if (p.keyboard.pendingScanCode != 0) return true;
  return BiosKeyWaiting(p);
}

bool KeyWaiting(const Platform& p) {
  return p.keyboard.pendingScanCode != 0 || !BufferEmpty(p);
}

bool KeyPressedIdlingUntil(Platform& p, const TimeOfDay& until) {
  if (KeyWaiting(p)) return true;
  p.backend->IdleKeyTestUntil(p, until);
  return KeyArrivedDuringTest(p);
}

bool KeyPressedIdlingUntilInput(Platform& p) {
  if (KeyInBuffer(p)) return true;
  p.backend->IdleKeyTestUntilInput(p);
  return KeyArrivedDuringTest(p);
}

uint8_t ReadKey(Platform& p) {
  uint8_t code = 0;
  if (p.keyboard.pendingScanCode != 0) {
    code = p.keyboard.pendingScanCode;
    p.keyboard.pendingScanCode = 0;
  } else {
    SettleKeysBehindRing(p);
    while (BufferEmpty(p)) p.backend->WaitForInput(p);
    const uint16_t head = SanePointer(BiosWord(p, kBiosBufferHead));
    code = BiosByte(p, head);
    const uint8_t scanCode = BiosByte(p, static_cast<uint16_t>(head + 1));
    SetBiosWord(p, kBiosBufferHead, NextPointer(head));
    MoveKeysIntoRing(p);
    if (code == 0) p.keyboard.pendingScanCode = scanCode;
  }
  TraceEvent(p, "key", std::to_string(code));
  return code;
}

}  // namespace kv
