// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// An open exercise screen for tests of the screen's drawing: the kernel open on
// one adapter, the program's records, the layout computed, and the trace of what
// it drew to read back.

#include <string>
#include <vector>

#include "screen/layout.h"
#include "state/program.h"
#include "support/machine/kernel_fixture.h"
#include "support/machine/trace.h"

namespace kv::test {

struct ScreenFixture {
  explicit ScreenFixture(Adapter adapter = Adapter::Vga, std::string firstParameter = "");
  ~ScreenFixture();
  ScreenFixture(const ScreenFixture&) = delete;
  ScreenFixture& operator=(const ScreenFixture&) = delete;

  Platform& platform() { return kernel.platform; }
  uint8_t At(int x, int y) const { return kernel.At(x, y); }

  // Traces what follows into a temporary file.
  void StartTrace();
  // Every trace line written since StartTrace.
  std::vector<TraceLine> Trace();
  // The `text` events since StartTrace.
  std::vector<TraceLine> Texts() { return EventsNamed(Trace(), "text"); }
  // The bodies (without their times) of one event's lines since StartTrace.
  std::vector<std::string> Events(const std::string& event) {
    return Bodies(EventsNamed(Trace(), event));
  }
  // Pixels of colour inside the rectangle (x1, y1)-(x2, y2).
  int CountIn(int x1, int y1, int x2, int y2, uint8_t colour) const;

  OpenKernel kernel;
  ProgramState state;
  ScreenMetrics metrics;
  Program program{kernel.platform, state, metrics, {}};
};

}  // namespace kv::test
