// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The diagnosis of a wrong line: which typical mistakes of squaring a monomial or
// a binomial the typed line shows, one or two of them, and a one-line German
// explanation with the numbers of that line. It is kept in the history and shown
// in the report; the exercise screen shows the explanation only when the pupil
// asked for hints.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "exercise/term_text.h"

namespace kv {

// In the order in which the mistakes of a line are explained; where one line can
// be read as either of two mistakes, the earlier one is named.
enum class Mistake : uint8_t {
  None,                      // the line is right (accepted or only not ordered)
  RightValueOtherForm,       // the value is right, the way it is written is not (aa, 1a, i²9)
  MissingDoubleProduct,      // (a+b)² = a²+b²
  MissingFactorTwo,          // ab for 2ab
  DoubleProductSign,         // +2ab for -2ab and the other way round
  NegativeSquare,            // a square with a minus sign
  CoefficientNotSquared,     // 3a² for 9a²
  CoefficientDoubled,        // 6a² for 9a²
  ExponentNotDoubled,        // (x³)² as x³
  ExponentAdded,             // (x³)² as x⁵
  ExponentMultiplied,        // (x³)² as x⁹
  SummandMissing,            // one of the two squares left out
  SummandExtra,              // one summand more than the square has
  DoubleProductCoefficient,  // 14ab for (2a+5b)²: 4ab for 2ab, a sum, one forgotten
  DoubleProductExponentsMultiplied,  // k·k⁴ as k⁴
  DoubleProductLetters,              // 2a²b² or 2a for 2ab
  SquaredAsDoubled,                  // (a+b)² as 2a+2b, (3a²)² as 6a²
  TaskCopied,                        // (3a+b)² as 3a+b
  Other,
};

struct Diagnosis {
  Mistake first = Mistake::None;
  Mistake second = Mistake::None;  // None unless the line shows two mistakes
  // One line in German that fits the typed line; empty for a right line.
  std::string explanation;
};

// Names the mistakes of `typed` (as typed, blanks allowed) for the line with
// `task` and `expected` in training area `level` ('1', '2' monomials; '3'..'7'
// binomials). A line the judge accepts or finds only not ordered is no mistake.
// A right value in another form is a form mistake; a line that no one or two
// known mistakes explain, or that cannot be read, is Other.
Diagnosis Diagnose(const TermText& task, const TermText& expected, const TermText& typed,
                   char level);

// The code kept in the history ("missing_double_product"), and back; none for
// an unknown code.
std::string_view MistakeCode(Mistake mistake);
std::optional<Mistake> MistakeFromCode(std::string_view code);
// The history's text of a line's mistakes: their codes joined by '+'
// ("missing_double_product+negative_square"), empty for none; and back, where an
// unknown part reads as Other.
std::string MistakesCode(Mistake first, Mistake second);
std::pair<Mistake, Mistake> MistakesFromCode(std::string_view code);
// A short German name and a one-line German explanation of the kind, for the report.
std::string_view MistakeName(Mistake mistake);
std::string_view MistakeExplanation(Mistake mistake);

}  // namespace kv
