// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The PC speaker as the program drives it: a tone that sounds until the next
// tone or silence, and delays in milliseconds.

#include <cstdint>

namespace kv {

struct Platform;

struct Speaker {
  bool sounding = false;
  uint16_t frequency = 0;
  uint64_t generation = 0;
};

// A tone of hz; a request of 18 Hz or less leaves the sound as it was.
void Sound(Platform& p, uint16_t hz);
void NoSound(Platform& p);
void Delay(Platform& p, int ms);

}  // namespace kv
