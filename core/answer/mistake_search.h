// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The search behind the diagnosis: every way of writing each part of the square
// with known mistakes in it, and the reading of a typed line that needs the
// fewest of them (at most two).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "answer/diagnosis.h"
#include "answer/term_value.h"

namespace kv {

// The terms inside the task's brackets: one for a monomial, two for a binomial.
struct SquaredTerms {
  Monomial first;
  std::optional<Monomial> second;
};

Monomial Square(const Monomial& m);
Monomial DoubleProduct(const Monomial& a, const Monomial& b);

// The parts of the square in the order of the expected answer.
enum class Part : uint8_t { FirstSquare, DoubleProduct, SecondSquare };
inline constexpr std::size_t kParts = 3;

struct Finding {
  std::vector<Mistake> mistakes;  // one or two, in the order of the explanation
  // Per part the typed summand read as it (none: left out) and the mistakes it shows.
  struct Place {
    std::optional<Monomial> typed;
    uint32_t mistakes = 0;
  };
  std::array<Place, kParts> places;
  std::optional<Monomial> extra;  // a summand that belongs to no part
  Summands typed;                 // the whole line
};

// The reading of `typed` with the fewest known mistakes, none when it takes more
// than two.
std::optional<Finding> FindMistakes(const SquaredTerms& terms, const Summands& typed);

constexpr uint32_t Bit(Mistake m) {
  return 1U << static_cast<unsigned>(m);
}

}  // namespace kv
