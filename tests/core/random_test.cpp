// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// The published first outputs of PCG32 seeded with state 42 on stream 54.
TEST(RandomGenerator, MatchesThePublishedPcg32Sequence) {
  kv::RandomGenerator random;
  // The second argument selects the stream. The reference words belong to this pair of seed and
  // stream and to this order, so no draw may come before the loop.
  random.Seed(42, 54);
  const std::array<uint32_t, 6> reference = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                             0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t word : reference) EXPECT_EQ(random.NextWord(), word);
}

TEST(RandomGenerator, SameSeedSameDrawsOtherSeedOtherDraws) {
  // Integer and real draws alternate, so the comparison also covers how the two kinds share one
  // sequence.
  const auto draws = [](uint64_t seed) {
    kv::RandomGenerator random;
    random.Seed(seed);
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(random.DrawBelow(1000));
      out.push_back(random.DrawReal());
    }
    return out;
  };
  EXPECT_EQ(draws(123), draws(123));
  EXPECT_NE(draws(123), draws(124));
}

TEST(RandomGenerator, IntegerDrawsAreUniformOverTheirRange) {
  kv::RandomGenerator random;
  random.Seed(99);
  for (int n : {1, 2, 3, 7, 11, 26, 100}) {
    std::vector<int> counts(static_cast<std::size_t>(n));
    // Scaling the draws with n keeps the expected count at 4000 for each value, the number used in
    // the chi-square sum.
    const int draws = 4000 * n;
    for (int i = 0; i < draws; ++i) {
      const int k = random.DrawBelow(n);
      // These must be ASSERTs, since k is used as an index right after. For n = 1 the one possible
      // outcome is 0.
      ASSERT_GE(k, 0);
      ASSERT_LT(k, n);
      ++counts[static_cast<std::size_t>(k)];
    }
    // Chi-square against the uniform distribution; 3 * (n - 1) + 30 is far
    // beyond any plausible value for a uniform source and far below a skewed one.
    double chi = 0;
    for (int c : counts) chi += (c - 4000.0) * (c - 4000.0) / 4000.0;
    EXPECT_LT(chi, 3.0 * (n - 1) + 30) << "n = " << n;
  }
}

TEST(RandomGenerator, RealDrawsLieInTheUnitIntervalAndSpreadEvenly) {
  kv::RandomGenerator random;
  random.Seed(7);
  std::array<int, 10> deciles{};
  double sum = 0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const double r = random.DrawReal();
    ASSERT_GE(r, 0.0);
    // A value of 1.0 would give index 10, one past the last decile, so the test has to stop before
    // that.
    ASSERT_LT(r, 1.0);
    sum += r;
    ++deciles[static_cast<std::size_t>(r * 10)];
  }
  // Both tolerances are a little over five standard deviations for 100000 draws.
  EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
  for (int d : deciles) EXPECT_NEAR(d / double(kDraws), 0.1, 0.005);
}

TEST(SeedFromTimeOfDay, DistinguishesEveryHundredthOfTheDay) {
  EXPECT_EQ(kv::SeedFromTimeOfDay(0, 0, 0, 0), 0u);
  EXPECT_EQ(kv::SeedFromTimeOfDay(0, 0, 0, 1), 1u);
  EXPECT_EQ(kv::SeedFromTimeOfDay(0, 0, 1, 0), 100u);
  // The last hundredth of the day is 86399 seconds times 100 plus 99.
  EXPECT_EQ(kv::SeedFromTimeOfDay(23, 59, 59, 99), 8639999u);
}

}  // namespace
