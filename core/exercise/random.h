// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The program's one pseudo-random generator. Its sequence is fixed by its own
// arithmetic (PCG32 with an exactly uniform reduction), so a seed gives the same
// exercises on every platform and standard library.

#include <cstdint>

namespace kv {

// What the generators draw from. The program uses RandomGenerator; tests hand
// out scripted draws through the same interface.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A whole number uniformly distributed over 0 .. n-1 (n >= 1).
  virtual int DrawBelow(int n) = 0;
  // A real uniformly distributed over [0, 1).
  virtual double DrawReal() = 0;
};

class RandomGenerator final : public RandomSource {
 public:
  // The stream the program always uses; other streams only serve to check the
  // generator against its published reference sequence.
  static constexpr uint64_t kProgramStream = 0xda3e39cb94b95bdbULL;

  void Seed(uint64_t seed, uint64_t stream = kProgramStream);
  // n < 1 is taken as 1: the result is 0 and nothing is drawn.
  int DrawBelow(int n) override;
  // 53 random bits from two words, scaled into [0, 1) exactly.
  double DrawReal() override;
  uint32_t NextWord();

 private:
  uint64_t state_ = 0x853c49e6748fea9bULL;
  uint64_t increment_ = 0xda3e39cb94b95bdbULL;
};

// The seed taken from the time of day, as the main loop seeds the generator.
uint64_t SeedFromTimeOfDay(int hours, int minutes, int seconds, int hundredths);

}  // namespace kv
