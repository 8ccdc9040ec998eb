// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The browser's sound output: tone changes land on the sample of their time, a
// fixed latency behind the program's clock, whatever the size of the blocks.
#include "tone_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kv::test {
namespace {

constexpr double kLatency = 80;
constexpr int kRate = 48000;  // 48 samples a millisecond

// The index of the first sample that is not silent, or the size when all are.
std::size_t FirstSound(const std::vector<int16_t>& samples) {
  return static_cast<std::size_t>(
      std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; }) -
      samples.begin());
}

TEST(ToneSchedule, AChangeIsHeardAtItsOwnSampleNotAtTheNextBlock) {
  ToneSchedule tones(kLatency);
  tones.Start(kRate);
  std::vector<int16_t> block(480);
  tones.Render(1000, block.data(), block.size());  // program time 920 to 930
  EXPECT_EQ(FirstSound(block), block.size());
  tones.Change({935, true, 1000});
  block.assign(960, 0);
  tones.Render(1010, block.data(), block.size());  // 930 to 950
  EXPECT_EQ(FirstSound(block), 5u * 48) << "5 ms into the block";
  tones.Change({945, false, 0});
  block.assign(960, 0);
  tones.Render(1030, block.data(), block.size());  // 950 to 970: the fade-out was due already
  EXPECT_EQ(tones.synth().targetLevel, 0.0);
}

TEST(ToneSchedule, BeforeTheOutputStartsAChangeTakesEffectAtOnce) {
  ToneSchedule tones(kLatency);
  tones.Change({10, true, 440});
  EXPECT_EQ(tones.synth().targetLevel, 1.0);
  EXPECT_EQ(tones.synth().frequency, 440.0);
}

TEST(ToneSchedule, AnOutputHeldUpGoesOnAtTheLatencyBehindNow) {
  ToneSchedule tones(kLatency);
  tones.Start(kRate);
  std::vector<int16_t> block(480);
  tones.Render(1000, block.data(), block.size());
  tones.Change({1100, true, 1000});
  tones.Change({1200, false, 0});
  tones.Change({5000, true, 500});
  // Four seconds later: the changes before 5000 - 80 are past, the last one is ahead.
  block.assign(480 * 10, 0);
  tones.Render(5000, block.data(), block.size());  // 4920 to 5020
  EXPECT_EQ(FirstSound(block), 80u * 48);
  EXPECT_EQ(tones.synth().frequency, 500.0);
}

}  // namespace
}  // namespace kv::test
