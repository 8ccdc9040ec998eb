// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/random.h"

namespace kv {

void RandomGenerator::Seed(uint64_t seed, uint64_t stream) {
  state_ = 0;
  increment_ = (stream << 1u) | 1u;
  NextWord();
  state_ += seed;
  NextWord();
}

uint32_t RandomGenerator::NextWord() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomGenerator::DrawBelow(int n) {
  if (n <= 1) return 0;
  const auto bound = static_cast<uint32_t>(n);
  // Rejection of the short top range keeps every result exactly equally likely.
  const uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const uint32_t r = NextWord();
    if (r >= threshold) return static_cast<int>(r % bound);
  }
}

double RandomGenerator::DrawReal() {
  // 53 random bits scaled into [0, 1).
  const uint64_t high = NextWord() >> 5;  // 27 bits
  const uint64_t low = NextWord() >> 6;   // 26 bits
  return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

uint64_t SeedFromTimeOfDay(int hours, int minutes, int seconds, int hundredths) {
  return static_cast<uint64_t>(((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths);
}

}  // namespace kv
