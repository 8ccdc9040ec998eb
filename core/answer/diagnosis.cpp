// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "answer/diagnosis.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>

#include "answer/judge.h"

namespace kv {
namespace {

constexpr int kLetters = 26;
// Coefficients beyond this are not read; such a line is no typical mistake.
constexpr int64_t kLargestCoefficient = 1'000'000'000'000'000;

// A summand as a value: its coefficient and the exponent of every letter.
struct Monomial {
  int64_t coefficient = 1;
  std::array<int, kLetters> exponents{};
  friend bool operator==(const Monomial&, const Monomial&) = default;
  // Spelled out: the browser build's C++ library has no <=> for std::array.
  friend bool operator<(const Monomial& a, const Monomial& b) {
    if (a.coefficient != b.coefficient) return a.coefficient < b.coefficient;
    return std::lexicographical_compare(a.exponents.begin(), a.exponents.end(), b.exponents.begin(),
                                        b.exponents.end());
  }
};
using Summands = std::vector<Monomial>;

bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(uint8_t c) {
  return c >= 'a' && c <= 'z';
}

bool Power(int64_t base, int exponent, int64_t& out) {
  out = 1;
  for (int i = 0; i < exponent; ++i) {
    if (base != 0 && std::llabs(out) > kLargestCoefficient / std::llabs(base)) return false;
    out *= base;
  }
  return true;
}

// One summand without its sign: digits (perhaps raised), then letters each
// perhaps raised. A letter written twice counts twice (aa is a²).
std::optional<Monomial> ReadMonomial(std::string_view text, bool negative) {
  Monomial m;
  std::size_t i = 0;
  if (i < text.size() && IsDigit(static_cast<uint8_t>(text[i]))) {
    int64_t number = 0;
    for (; i < text.size() && IsDigit(static_cast<uint8_t>(text[i])); ++i) {
      if (number > kLargestCoefficient / 10) return std::nullopt;
      number = number * 10 + DigitValue(text[i]);
    }
    if (i < text.size() && IsExponentCode(static_cast<uint8_t>(text[i]))) {
      if (!Power(number, ExponentOf(static_cast<uint8_t>(text[i])), number)) return std::nullopt;
      ++i;
    }
    m.coefficient = number;
  }
  for (; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (!IsLetter(c)) return std::nullopt;
    int exponent = 1;
    if (i + 1 < text.size() && IsExponentCode(static_cast<uint8_t>(text[i + 1]))) {
      exponent = ExponentOf(static_cast<uint8_t>(text[++i]));
    }
    m.exponents[static_cast<std::size_t>(c - 'a')] += exponent;
  }
  if (text.empty()) return std::nullopt;
  if (negative) m.coefficient = -m.coefficient;
  return m;
}

// A line cut at its signs; nothing when a summand cannot be read.
std::optional<Summands> ReadSummands(std::string_view text) {
  Summands summands;
  std::size_t start = 0;
  while (start < text.size()) {
    const bool negative = text[start] == '-';
    if (text[start] == '+' || text[start] == '-') ++start;
    std::size_t end = start;
    while (end < text.size() && text[end] != '+' && text[end] != '-') ++end;
    const auto m = ReadMonomial(text.substr(start, end - start), negative);
    if (!m) return std::nullopt;
    summands.push_back(*m);
    start = end;
  }
  if (summands.empty()) return std::nullopt;
  return summands;
}

// The terms of a task, (-3a²+b)² or 7²: one for a monomial, two for a binomial.
std::optional<Summands> ReadTaskTerms(const TermText& task, bool binomial) {
  std::string_view t = task.chars;
  if (t.size() < 2 || static_cast<uint8_t>(t.back()) != ExponentCode(2)) return std::nullopt;
  t.remove_suffix(1);
  if (t.front() == '(') {
    if (t.size() < 3 || t.back() != ')') return std::nullopt;
    t = t.substr(1, t.size() - 2);
  }
  auto terms = ReadSummands(t);
  if (!terms || terms->size() != (binomial ? 2U : 1U)) return std::nullopt;
  return terms;
}

Monomial Square(const Monomial& m) {
  Monomial s = m;
  s.coefficient = m.coefficient * m.coefficient;
  for (int& e : s.exponents) e *= 2;
  return s;
}

Monomial DoubleProduct(const Monomial& a, const Monomial& b) {
  Monomial p;
  p.coefficient = 2 * a.coefficient * b.coefficient;
  for (std::size_t i = 0; i < p.exponents.size(); ++i)
    p.exponents[i] = a.exponents[i] + b.exponents[i];
  return p;
}

Monomial WithCoefficient(Monomial m, int64_t coefficient) {
  m.coefficient = coefficient;
  return m;
}

bool SameSummands(Summands a, Summands b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// The value of a line: like summands added, zeros left out.
std::map<std::array<int, kLetters>, int64_t> Value(const Summands& summands) {
  std::map<std::array<int, kLetters>, int64_t> value;
  for (const Monomial& m : summands) value[m.exponents] += m.coefficient;
  std::erase_if(value, [](const auto& entry) { return entry.second == 0; });
  return value;
}

// Every way of writing the square of `base` that shows `mistake`, the right
// square itself left out.
Summands WrongSquares(Mistake mistake, const Monomial& base) {
  const Monomial right = Square(base);
  const int64_t c = base.coefficient;
  Summands wrong;
  switch (mistake) {
    case Mistake::NegativeSquare:
      wrong = {WithCoefficient(right, -right.coefficient)};
      break;
    case Mistake::CoefficientNotSquared:
      wrong = {WithCoefficient(right, c), WithCoefficient(right, std::llabs(c))};
      break;
    case Mistake::CoefficientDoubled:
      wrong = {WithCoefficient(right, 2 * c), WithCoefficient(right, 2 * std::llabs(c))};
      break;
    case Mistake::ExponentNotDoubled:
    case Mistake::ExponentAdded:
    case Mistake::ExponentMultiplied: {
      const auto rule = [mistake](int e) {
        if (mistake == Mistake::ExponentNotDoubled) return e;
        return mistake == Mistake::ExponentAdded ? e + 2 : e * e;
      };
      // Each letter either right or by the wrong rule: every mix of them.
      std::vector<std::size_t> letters;
      for (std::size_t i = 0; i < base.exponents.size(); ++i) {
        if (base.exponents[i] != 0) letters.push_back(i);
      }
      for (unsigned mix = 1; mix < (1U << letters.size()); ++mix) {
        Monomial m = right;
        for (std::size_t k = 0; k < letters.size(); ++k) {
          if ((mix >> k & 1U) != 0) m.exponents[letters[k]] = rule(base.exponents[letters[k]]);
        }
        wrong.push_back(m);
      }
      break;
    }
    default:
      break;
  }
  std::erase(wrong, right);
  return wrong;
}

constexpr std::array kSquareMistakes = {
    Mistake::NegativeSquare,     Mistake::CoefficientNotSquared, Mistake::CoefficientDoubled,
    Mistake::ExponentNotDoubled, Mistake::ExponentAdded,         Mistake::ExponentMultiplied,
};

Mistake DiagnoseMonomial(const Monomial& base, const Summands& typed) {
  if (typed.size() != 1) return Mistake::Other;
  for (const Mistake mistake : kSquareMistakes) {
    const Summands wrong = WrongSquares(mistake, base);
    if (std::find(wrong.begin(), wrong.end(), typed.front()) != wrong.end()) return mistake;
  }
  return Mistake::Other;
}

// True when the typed line is the right square with one or both squares written
// with `mistake` and the double product right.
bool ShowsInSquares(Mistake mistake, const Monomial& a, const Monomial& b, const Summands& typed) {
  Summands firsts = WrongSquares(mistake, a);
  Summands seconds = WrongSquares(mistake, b);
  const Monomial product = DoubleProduct(a, b);
  const Monomial rightFirst = Square(a);
  const Monomial rightSecond = Square(b);
  firsts.push_back(rightFirst);
  seconds.push_back(rightSecond);
  for (const Monomial& first : firsts) {
    for (const Monomial& second : seconds) {
      if (first == rightFirst && second == rightSecond) continue;
      if (SameSummands({first, product, second}, typed)) return true;
    }
  }
  return false;
}

bool OneSummandExtra(const Summands& right, const Summands& typed) {
  if (typed.size() != right.size() + 1) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    Summands rest = typed;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    if (SameSummands(rest, right)) return true;
  }
  return false;
}

Mistake DiagnoseBinomial(const Monomial& a, const Monomial& b, const Summands& typed) {
  const Monomial first = Square(a);
  const Monomial second = Square(b);
  const Monomial product = DoubleProduct(a, b);
  const Monomial negFirst = WithCoefficient(first, -first.coefficient);
  const Monomial negSecond = WithCoefficient(second, -second.coefficient);
  // (a-b)² = a²-b² mixes up two formulas: still the missing double product.
  for (const Monomial& f : {first, negFirst}) {
    for (const Monomial& s : {second, negSecond}) {
      if (SameSummands({f, s}, typed)) return Mistake::MissingDoubleProduct;
    }
  }
  if (SameSummands({first, WithCoefficient(product, product.coefficient / 2), second}, typed)) {
    return Mistake::MissingFactorTwo;
  }
  if (SameSummands({first, WithCoefficient(product, -product.coefficient), second}, typed)) {
    return Mistake::DoubleProductSign;
  }
  for (const Mistake mistake : kSquareMistakes) {
    if (ShowsInSquares(mistake, a, b, typed)) return mistake;
  }
  if (SameSummands({product, second}, typed) || SameSummands({first, product}, typed)) {
    return Mistake::SummandMissing;
  }
  if (OneSummandExtra({first, product, second}, typed)) return Mistake::SummandExtra;
  return Mistake::Other;
}

struct MistakeText {
  Mistake mistake;
  std::string_view code;
  std::string_view name;
  std::string_view explanation;
};

constexpr std::array kMistakeTexts = {
    MistakeText{Mistake::None, "", "kein Fehler", ""},
    MistakeText{Mistake::RightValueOtherForm, "other_form", "falsche Schreibweise",
                "Der Wert stimmt, die Schreibweise nicht: geordnet (Zahl, dann Buchstaben nach dem "
                "Alphabet), a² statt aa, a statt 1a."},
    MistakeText{Mistake::MissingDoubleProduct, "missing_double_product", "doppeltes Produkt fehlt",
                "(a+b)² ist nicht a²+b²: Das doppelte Produkt 2ab gehört dazu."},
    MistakeText{Mistake::MissingFactorTwo, "missing_factor_two", "Faktor 2 fehlt",
                "Das mittlere Glied heißt 2ab, nicht ab: Der Faktor 2 fehlt."},
    MistakeText{Mistake::DoubleProductSign, "double_product_sign",
                "Vorzeichen des doppelten Produkts",
                "Das doppelte Produkt hat das Vorzeichen von a·b: (a-b)² = a²-2ab+b²."},
    MistakeText{Mistake::NegativeSquare, "negative_square", "Quadrat mit Minuszeichen",
                "Ein Quadrat ist nie negativ: (-3a)² = +9a²."},
    MistakeText{Mistake::CoefficientNotSquared, "coefficient_not_squared", "Zahl nicht quadriert",
                "Auch die Zahl wird quadriert: (3a)² = 9a², nicht 3a²."},
    MistakeText{Mistake::CoefficientDoubled, "coefficient_doubled", "Zahl verdoppelt",
                "Quadrieren heißt mit sich selbst malnehmen: (3a)² = 9a², nicht 6a²."},
    MistakeText{Mistake::ExponentNotDoubled, "exponent_not_doubled", "Hochzahl nicht verdoppelt",
                "Beim Quadrieren verdoppelt sich jede Hochzahl: (x³)² = x⁶, (a)² = a²."},
    MistakeText{Mistake::ExponentAdded, "exponent_added", "Hochzahlen addiert",
                "Potenz einer Potenz: Hochzahlen malnehmen, (x³)² = x⁶, nicht x⁵."},
    MistakeText{Mistake::ExponentMultiplied, "exponent_multiplied", "Hochzahl falsch malgenommen",
                "Die Hochzahl wird mit 2 malgenommen: (x³)² = x⁶, nicht x⁹."},
    MistakeText{Mistake::SummandMissing, "summand_missing", "Glied fehlt",
                "Ein Quadrat fehlt: (a+b)² hat drei Glieder, a², 2ab und b²."},
    MistakeText{Mistake::SummandExtra, "summand_extra", "Glied zu viel",
                "Die Zeile hat ein Glied zu viel: (a+b)² hat genau drei Glieder."},
    MistakeText{Mistake::Other, "other", "anderer Fehler",
                "Ein Fehler, der in keine der bekannten Gruppen passt."},
};

const MistakeText& TextOf(Mistake mistake) {
  const auto found = std::find_if(kMistakeTexts.begin(), kMistakeTexts.end(),
                                  [mistake](const MistakeText& t) { return t.mistake == mistake; });
  return found == kMistakeTexts.end() ? kMistakeTexts.back() : *found;
}

}  // namespace

Mistake Diagnose(const TermText& task, const TermText& expected, const TermText& typed,
                 char level) {
  const Verdict verdict = Judge(typed, expected, level);
  if (verdict.lineCorrect) return Mistake::None;
  if (verdict.untyped) return Mistake::Other;
  const bool binomial = level >= '3';
  const auto terms = ReadTaskTerms(task, binomial);
  const auto right = ReadSummands(expected.chars);
  const auto line = ReadSummands(verdict.compactedLine.chars);
  if (!terms || !right || !line) return Mistake::Other;
  if (Value(*line) == Value(*right)) return Mistake::RightValueOtherForm;
  // The expected answer is the square of the task: anything else is not ours to judge.
  if (!binomial) {
    if (!SameSummands({Square(terms->front())}, *right)) return Mistake::Other;
    return DiagnoseMonomial(terms->front(), *line);
  }
  const Monomial& a = (*terms)[0];
  const Monomial& b = (*terms)[1];
  if (!SameSummands({Square(a), DoubleProduct(a, b), Square(b)}, *right)) return Mistake::Other;
  return DiagnoseBinomial(a, b, *line);
}

std::string_view MistakeCode(Mistake mistake) {
  return TextOf(mistake).code;
}

std::optional<Mistake> MistakeFromCode(std::string_view code) {
  const auto found = std::find_if(kMistakeTexts.begin(), kMistakeTexts.end(),
                                  [code](const MistakeText& t) { return t.code == code; });
  if (found == kMistakeTexts.end()) return std::nullopt;
  return found->mistake;
}

std::string_view MistakeName(Mistake mistake) {
  return TextOf(mistake).name;
}

std::string_view MistakeExplanation(Mistake mistake) {
  return TextOf(mistake).explanation;
}

}  // namespace kv
