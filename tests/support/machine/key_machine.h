// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A machine whose keys come only from what the test puts into the keyboard
// buffer; a read with nothing there ends the run.

#include <cstdint>
#include <vector>

#include "keys/keyboard.h"
#include "keys/pc_keys.h"
#include "run/platform.h"

namespace kv::test {

struct KeyMachine {
  KeyMachine() { InitPlatform(p, backend, Adapter::Vga); }
  KeyMachine(const KeyMachine&) = delete;
  KeyMachine& operator=(const KeyMachine&) = delete;

  // The key words in the buffer, character and scan code, left where they are.
  std::vector<KeyCode> BufferWords() {
    std::vector<KeyCode> keys;
    for (uint16_t at = BiosWord(p, kBiosBufferHead); at != BiosWord(p, kBiosBufferTail);) {
      const uint16_t word = BiosWord(p, at);
      keys.push_back(KeyCode{static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)});
      at = at + 2 == kBiosBufferEnd ? kBiosBufferStart : static_cast<uint16_t>(at + 2);
    }
    return keys;
  }
  // Everything in the buffer, as ReadKey hands it out.
  std::vector<KeyCode> ReadAll() {
    std::vector<KeyCode> keys;
    while (!BufferEmpty(p)) {
      const uint8_t character = ReadKey(p);
      keys.push_back(KeyCode{character, character == 0 ? ReadKey(p) : uint8_t{0}});
    }
    return keys;
  }

  NullBackend backend;
  Platform p;
};

}  // namespace kv::test
