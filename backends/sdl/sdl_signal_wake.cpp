// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "sdl_signal_wake.h"

#include <unistd.h>

#include <cerrno>

#include "run/signals.h"

namespace kv {

// Runs a thread that turns each successful read of the signal descriptor into one SDL event of a
// registered type, until Stop ends and joins it.
bool SdlSignalWake::Start() {
  if (Running()) return true;
  const int descriptor = SignalWakeDescriptor();
  if (descriptor < 0) return false;
  const Uint32 type = SDL_RegisterEvents(1);
  if (type == static_cast<Uint32>(-1)) return false;
  eventType_ = type;
  stopping_ = false;
  thread_ = std::thread([this, descriptor] { Run(descriptor); });
  return true;
}

void SdlSignalWake::Stop() {
  if (!Running()) return;
  // Set before the poke: a thread woken with the flag still clear would push an event and read
  // again, and the join could hang.
  stopping_ = true;
  PokeSignalWake();
  thread_.join();
}

void SdlSignalWake::Run(int descriptor) {
  for (;;) {
    char bytes[16];
    const ssize_t n = read(descriptor, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || stopping_) return;
    SDL_Event event{};
    event.type = eventType_;
    SDL_PushEvent(&event);
  }
}

}  // namespace kv
