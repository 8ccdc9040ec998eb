// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "support/program/screen_fixture.h"

namespace kv::test {

// Prepares a screen on an open kernel, so that drawing can be checked through its trace or its
// pixels. The constructor sets the state before computing metrics and then layout; StartTrace must
// come before Trace, and the destructor closes the trace.
ScreenFixture::ScreenFixture(Adapter adapter, std::string firstParameter) : kernel(adapter) {
  state.display.foreColour = 15;
  state.display.firstParameter = std::move(firstParameter);
  ComputeScreenMetrics(program.platform, program.metrics);
  ComputeLayout(program.platform, program.metrics, program.state.tempo);
}

ScreenFixture::~ScreenFixture() {
  CloseTrace(kernel.platform.trace);
}

void ScreenFixture::StartTrace() {
  TraceToTemporaryFile(kernel.platform.trace);
}

std::vector<TraceLine> ScreenFixture::Trace() {
  return ReadBack(kernel.platform.trace);
}

// Both corners belong to the rectangle: (0, 0)-(1, 1) covers four pixels.
int ScreenFixture::CountIn(int x1, int y1, int x2, int y2, uint8_t colour) const {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += At(x, y) == colour;
  }
  return n;
}

}  // namespace kv::test
