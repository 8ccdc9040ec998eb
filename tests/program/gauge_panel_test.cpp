// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The tempo tick's redraw of the gauge and the tempo number: drawn when what it
// shows changes or something drew over it, left alone otherwise, with the same
// pixels and the same drawing state either way.
#include <gtest/gtest.h>

#include <vector>

#include "budget/time_budget.h"
#include "screen/frame.h"
#include "screen/gauge.h"
#include "support/program/screen_fixture.h"

namespace kv::test {
namespace {

struct TickFixture : ScreenFixture {
  explicit TickFixture(Adapter adapter = Adapter::Vga) : ScreenFixture(adapter) {
    PrepareTimeBudget(state.tempo);
    StartTempo(state.tempo, metrics);
    state.tempo.gaugeStart = TimeOfDaySeconds(platform());
    StartTrace();
  }
  // The tempo number's copies drawn since the last call.
  std::size_t NumbersDrawn() {
    const std::size_t all = Texts().size();
    const std::size_t fresh = all - seen;
    seen = all;
    return fresh;
  }
  std::size_t seen = 0;
};

TEST(GaugePanel, ATickThatWouldDrawTheSameDrawsNothing) {
  TickFixture f;
  TempoTick(f.program, 0);
  EXPECT_EQ(f.NumbersDrawn(), 9u);
  const std::vector<uint8_t> drawn = f.platform().graphics.pixels;
  const DrawingState left = GetDrawingState(f.platform());
  TakeDamage(f.platform());

  // Another colour and style meanwhile, and the current position moved.
  SetColor(f.platform(), 4);
  SetFillStyle(f.platform(), kEmptyFill, 0);
  SetTextStyle(f.platform(), kDefaultFont, 1, 3);
  MoveTo(f.platform(), 17, 23);
  f.kernel.backend.nowMs += 1000;  // 0.4 pixels of drain at level 1: the same gauge height
  TempoTick(f.program, 0);
  EXPECT_EQ(f.NumbersDrawn(), 0u);
  EXPECT_TRUE(Empty(TakeDamage(f.platform())));
  EXPECT_EQ(f.platform().graphics.pixels, drawn);
  DrawingState expected = left;
  expected.currentX = 17;
  expected.currentY = 23;
  EXPECT_EQ(GetDrawingState(f.platform()), expected) << "the state the drawing would leave";
}

TEST(GaugePanel, ATickRedrawsWhatChangedOrWasDrawnOver) {
  TickFixture f;
  const ScreenMetrics& m = f.metrics;
  TempoTick(f.program, 0);
  f.NumbersDrawn();
  const std::vector<uint8_t> first = f.platform().graphics.pixels;

  ClearGaugeHead(f.platform(), f.metrics);  // the tempo number gone, its value the same
  TempoTick(f.program, 0);
  EXPECT_EQ(f.NumbersDrawn(), 9u);
  EXPECT_EQ(f.platform().graphics.pixels, first);

  DrawUnderline(f.platform(), f.metrics, 1, 14);  // beside the panel: no redraw
  TempoTick(f.program, 0);
  EXPECT_EQ(f.NumbersDrawn(), 0u);

  f.kernel.backend.nowMs += 3000;  // the gauge one pixel lower
  TakeDamage(f.platform());
  TempoTick(f.program, 0);
  EXPECT_EQ(f.NumbersDrawn(), 9u);
  EXPECT_EQ(f.state.tempo.gaugeValue, 185);
  EXPECT_EQ(f.CountIn(GaugeBarLeft(m), m.gaugeBottom - 185, GaugeBarRight(m), m.gaugeBottom - 1, 3),
            (GaugeBarRight(m) - GaugeBarLeft(m) + 1) * 185);
  const PixelRect damage = TakeDamage(f.platform());
  EXPECT_GE(damage.left, m.gaugeLeft + 1) << "the tick's drawing stays in the right column";
  EXPECT_LE(damage.bottom, m.gaugeBottom - 1);
}

TEST(GaugePanel, ANewScreenIsDrawnWhole) {
  TickFixture f(Adapter::Cga);
  TempoTick(f.program, 0);
  f.NumbersDrawn();
  ClearDevice(f.platform());
  TempoTick(f.program, 0);
  EXPECT_EQ(f.NumbersDrawn(), 9u) << "after the screen was cleared";
}

}  // namespace
}  // namespace kv::test
