// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Terms as values, for the diagnosis of a wrong line: a summand as its
// coefficient and the exponent of every letter, read from a typed or an
// expected line, and written back as text.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

inline constexpr int kLetterCount = 26;
using LetterPowers = std::array<int, kLetterCount>;

struct Monomial {
  int64_t coefficient = 1;
  LetterPowers exponents{};
  friend bool operator==(const Monomial&, const Monomial&) = default;
  // Spelled out: the browser build's C++ library has no <=> for std::array.
  friend bool operator<(const Monomial& a, const Monomial& b) {
    if (a.coefficient != b.coefficient) return a.coefficient < b.coefficient;
    return std::lexicographical_compare(a.exponents.begin(), a.exponents.end(), b.exponents.begin(),
                                        b.exponents.end());
  }
};
using Summands = std::vector<Monomial>;

// A line cut at its signs, each summand a product of numbers and letters, each
// perhaps raised (i²9 is 9i², 3a3a is 9a², a²² is a⁴); nothing when a summand is
// empty or holds anything else, or its coefficient grows beyond reach.
std::optional<Summands> ReadSummands(std::string_view text);

// The value of a line: like summands added, zeros left out.
std::map<LetterPowers, int64_t> ValueOf(const Summands& summands);
// The same summands in any order.
bool SameSummands(Summands a, Summands b);

// -12ab, 9a²b⁴, 25; with `plus` a positive summand gets its "+".
std::string WrittenMonomial(const Monomial& m, bool plus = false);
// The letters alone, a²b; "1" when there are none.
std::string WrittenLetters(const LetterPowers& exponents);
// A factor of a product: in brackets when negative, (-3a).
std::string WrittenFactor(const Monomial& m);
// The square of a term as a task writes it: (3a)², b², 5², (-5)².
std::string WrittenSquare(const Monomial& m);

}  // namespace kv
