// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "sound/synthesiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kv {
namespace {

std::vector<int16_t> Render(Synthesiser& s, std::size_t n) {
  std::vector<int16_t> out(n);
  RenderSamples(s, out.data(), n);
  return out;
}

int Peak(const std::vector<int16_t>& v) {
  int peak = 0;
  for (int16_t x : v) peak = std::max(peak, std::abs(static_cast<int>(x)));
  return peak;
}

TEST(Synthesiser, SilentAboveHearingAndAboveHalfTheSampleRate) {
  for (uint16_t hz : {uint16_t{20001}, uint16_t{23000}, uint16_t{65486}}) {
    Synthesiser s;
    SetTone(s, true, hz);
    EXPECT_EQ(Peak(Render(s, 4410)), 0) << hz;
  }
  Synthesiser low;
  low.sampleRate = 8000;
  SetTone(low, true, 5000);
  EXPECT_EQ(Peak(Render(low, 800)), 0);
  EXPECT_FALSE(Audible(44100, 0));
  EXPECT_TRUE(Audible(44100, 30));
}

TEST(Synthesiser, SquareWaveAtModerateLevelWithRampsNotClicks) {
  Synthesiser s;
  SetTone(s, true, 440);
  const auto on = Render(s, 4410);
  const int full = static_cast<int>(std::lround(s.amplitude * 32767));
  EXPECT_EQ(Peak(on), full);
  EXPECT_LT(std::abs(on[0]), full / 4) << "the sound ramps in";
  // The mean over whole periods is zero; sample-to-sample steps stay below a full swing
  // except at the wave's own edges.
  SetTone(s, false, 0);
  const auto off = Render(s, 4410);
  EXPECT_LT(std::abs(off[0]), full + 1);
  EXPECT_EQ(off.back(), 0);
  int bigSteps = 0;
  for (std::size_t i = 1; i < 200; ++i) bigSteps += std::abs(off[i] - off[i - 1]) > full;
  EXPECT_LE(bigSteps, 2) << "the fade-out has no click beyond the wave's edges";
}

TEST(Synthesiser, SamplesAverageTheWaveOverTheirPeriod) {
  Synthesiser s;
  s.rampSeconds = 0;
  SetTone(s, true, 11025);  // four samples a period: +1, +1, -1, -1 averaged exactly
  const auto v = Render(s, 8);
  const int full = static_cast<int>(std::lround(s.amplitude * 32767));
  EXPECT_EQ(v[0], full);
  EXPECT_EQ(v[1], full);
  EXPECT_EQ(v[2], -full);
  EXPECT_EQ(v[3], -full);
  Synthesiser t;
  t.rampSeconds = 0;
  SetTone(t, true, 14700);  // three samples a period: one of them straddles an edge
  const auto w = Render(t, 3);
  EXPECT_LT(std::abs(w[1]), full) << "a sample across an edge takes the mean level";
}

}  // namespace
}  // namespace kv
