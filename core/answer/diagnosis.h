// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The diagnosis of a wrong line: which typical mistake of squaring a monomial or a
// binomial the typed line shows. It is kept in the history and shown in the
// report only; the exercise screen never shows it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "exercise/term_text.h"

namespace kv {

enum class Mistake : uint8_t {
  None,                   // the line is right (accepted or only not ordered)
  RightValueOtherForm,    // the value is right, the way it is written is not (aa, 1a)
  MissingDoubleProduct,   // (a+b)² = a²+b²
  MissingFactorTwo,       // ab for 2ab
  DoubleProductSign,      // +2ab for -2ab and the other way round
  NegativeSquare,         // a square with a minus sign
  CoefficientNotSquared,  // 3a² for 9a²
  CoefficientDoubled,     // 6a² for 9a²
  ExponentNotDoubled,     // (x³)² as x³
  ExponentAdded,          // (x³)² as x⁵
  ExponentMultiplied,     // (x³)² as x⁹
  SummandMissing,         // one of the two squares left out
  SummandExtra,           // one summand more than the square has
  Other,
};

// Names the mistake of `typed` (as typed, blanks allowed) for the line with
// `task` and `expected` in training area `level` ('1', '2' monomials; '3'..'7'
// binomials). A line the judge accepts or finds only not ordered is no mistake:
// None. Several mistakes at once, or a line that cannot be read, give Other.
Mistake Diagnose(const TermText& task, const TermText& expected, const TermText& typed, char level);

// The code kept in the history ("missing_double_product"), and back; none for
// an unknown code.
std::string_view MistakeCode(Mistake mistake);
std::optional<Mistake> MistakeFromCode(std::string_view code);
// A short German name and a one-line German explanation, for the report.
std::string_view MistakeName(Mistake mistake);
std::string_view MistakeExplanation(Mistake mistake);

}  // namespace kv
