// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// What a backend gives the platform layer: time, waiting, input and output.
// The headless backend runs on a virtual clock and a key script; the window
// backend on the real clock, a window and an audio device.

#include <cstdint>
#include <string>

#include "run/clock.h"

namespace kv {

struct Platform;

class Backend {
 public:
  virtual ~Backend() = default;

  // Before the program starts: open what the backend needs. On failure false with
  // a message for the user.
  virtual bool Start(Platform& p, std::string& error) {
    (void)p;
    (void)error;
    return true;
  }
  // After the exit handlers ran: close everything.
  virtual void Finish(Platform& p) { (void)p; }

  // Milliseconds since the start of the run.
  virtual int64_t NowMs() = 0;
  // The time of day now.
  virtual TimeOfDay ClockTime() = 0;

  // A delay of ms milliseconds. Input keeps arriving; the picture stays alive.
  virtual void Delay(Platform& p, int ms) = 0;
  // A test for a waiting key found the buffer empty: let input arrive, pacing the
  // caller's polling loop (a short sleep in the window, 10 ms of virtual time headless).
  virtual void IdleKeyTest(Platform& p) = 0;
  // The same for a caller that shows nothing new until the clock reads `until`
  // (a time of day) unless a key comes: the wait may last until then, where the
  // plain test paces a loop that looks at the clock after every step. A virtual
  // clock moves as far as that many plain tests would move it.
  virtual void IdleKeyTestUntil(Platform& p, const TimeOfDay& until) {
    (void)until;
    IdleKeyTest(p);
  }
  // The same for a caller that shows nothing new until input comes (a key, or a
  // change of the shift state): the wait may last until then. A virtual clock
  // moves as far as the plain tests up to the input would move it.
  virtual void IdleKeyTestUntilInput(Platform& p) { IdleKeyTest(p); }
  // Whether a key that arrives while IdleKeyTest paces counts for that same test.
  // In real time it does, so a key is taken at once. The scripted keys of the
  // headless backend come for the next test, so a flush never eats one.
  virtual bool KeysArrivingDuringATestCount() const { return true; }
  // A blocking read found the buffer empty: wait until input arrives.
  virtual void WaitForInput(Platform& p) = 0;

  // The speaker's tone changed.
  virtual void SpeakerChanged(Platform& p) { (void)p; }
};

// A backend for tests of single pieces: time stands still, no input ever comes,
// and waiting for input ends the run as a closed window would.
class NullBackend final : public Backend {
 public:
  int64_t NowMs() override { return nowMs; }
  TimeOfDay ClockTime() override;
  void Delay(Platform& p, int ms) override;
  void IdleKeyTest(Platform& p) override;
  void WaitForInput(Platform& p) override;
  bool KeysArrivingDuringATestCount() const override { return false; }

  int64_t nowMs = 0;
};

}  // namespace kv
