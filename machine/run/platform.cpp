// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "run/platform.h"

namespace kv {

void InitPlatform(Platform& p, Backend& backend, Adapter adapter) {
  p.backend = &backend;
  p.graphics = GraphicsKernel{};
  p.graphics.adapter = adapter;
  p.console = TextConsole{};
  InitKeyboard(p.keyboard);
  p.speaker = Speaker{};
  p.machine = Machine{};
  p.lostOutput = LostOutput{};
  // Must follow the reset of the machine above, which empties the vector. That reset also drops
  // any exit handler, so one has to be installed after this call.
  p.machine.printScreenVector = InterruptVector{&BiosPrintScreen};
}

TimeOfDay GetTime(Platform& p) {
  return p.backend->ClockTime();
}

uint64_t PictureGeneration(const Platform& p) {
  // Opening and closing graphics switch pictures; both generations only grow.
  return p.graphics.generation + p.console.generation + (p.graphics.open ? 1 : 0);
}

TimeOfDay NullBackend::ClockTime() {
  // Time here is virtual and starts at 10:00: nowMs of 1500 reads as 10:00:01.50.
  return AddMilliseconds(TimeOfDay{10, 0, 0, 0}, nowMs);
}
void NullBackend::Delay(Platform&, int ms) {
  nowMs += ms;
}
void NullBackend::IdleKeyTest(Platform&) {
  nowMs += 10;
}
void NullBackend::WaitForInput(Platform&) {
  // Throws instead of returning, so under this backend a wait for input ends the run with success.
  Halt(ExitCode::Success, EndKind::WindowClosed);
}

}  // namespace kv
