// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Wakes SDL's event wait when a termination signal arrives: a thread reads the
// signal pipe and pushes an event of its own, so the waiting window backend needs
// no timer to notice a signal.

#include <SDL.h>

#include <atomic>
#include <thread>

namespace kv {

class SdlSignalWake {
 public:
  SdlSignalWake() = default;
  ~SdlSignalWake() { Stop(); }
  SdlSignalWake(const SdlSignalWake&) = delete;
  SdlSignalWake& operator=(const SdlSignalWake&) = delete;

  // Needs SDL's event queue. False when no wake can be had: then a wait must not
  // sleep long in one piece.
  bool Start();
  // Ends the thread; before SDL_Quit.
  void Stop();
  bool Running() const { return thread_.joinable(); }
  // The event type it pushes (to be passed over).
  Uint32 EventType() const { return eventType_; }

 private:
  void Run(int descriptor);

  Uint32 eventType_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace kv
