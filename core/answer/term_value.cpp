// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "answer/term_value.h"

#include <cstdlib>

#include "exercise/term_text.h"

namespace kv {
namespace {

// Coefficients beyond this are not read; such a line is no typical mistake, and
// the sum of a line's summands stays inside 64 bits.
constexpr int64_t kLargestCoefficient = 1'000'000'000'000;

bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}
// Lower case only, which keeps c - 'a' between 0 and 25 where ReadMonomial uses it as an index. A
// capital letter makes the line unreadable.
bool IsLetter(uint8_t c) {
  return c >= 'a' && c <= 'z';
}

// Tests by division before multiplying, so the product itself cannot overflow; on failure value is
// unchanged. For 4,000,000 times 300,000 the quotient is 3,333,333, smaller than the value, so it
// is refused. A zero factor skips the division.
bool Multiply(int64_t& value, int64_t factor) {
  if (factor != 0 && std::llabs(value) > kLargestCoefficient / std::llabs(factor)) return false;
  value *= factor;
  return true;
}

// The base is taken by value, so a caller may pass the same variable as base and out, as
// ReadNumberFactor does. An exponent of 0 gives 1; after a failure out holds a partial product.
bool Power(int64_t base, int exponent, int64_t& out) {
  out = 1;
  for (int i = 0; i < exponent; ++i) {
    if (!Multiply(out, base)) return false;
  }
  return true;
}

// The exponent codes from `i` on, multiplied (a²² is (a²)²); 1 when there are none.
int RaisedExponent(std::string_view text, std::size_t& i) {
  int exponent = 1;
  // The bound stops a long run of codes from growing the product further. A letter whose exponent
  // reaches it is refused in ReadMonomial.
  while (i < text.size() && IsExponentCode(static_cast<uint8_t>(text[i])) && exponent < 100) {
    exponent *= ExponentOf(static_cast<uint8_t>(text[i]));
    ++i;
  }
  return exponent;
}

bool ReadNumberFactor(std::string_view text, std::size_t& i, Monomial& m) {
  int64_t number = 0;
  for (; i < text.size() && IsDigit(static_cast<uint8_t>(text[i])); ++i) {
    // Lets number reach at most 10^12 + 9, well inside 64 bits; the exact limit is applied by the
    // multiplications below.
    if (number > kLargestCoefficient / 10) return false;
    number = number * 10 + DigitValue(text[i]);
  }
  const int exponent = RaisedExponent(text, i);
  return Power(number, exponent, number) && Multiply(m.coefficient, number);
}

// One summand without its sign.
std::optional<Monomial> ReadMonomial(std::string_view text, bool negative) {
  if (text.empty()) return std::nullopt;
  Monomial m;
  std::size_t i = 0;
  // Factors may come in any order and repeat: numbers multiply and exponents of the same letter
  // add up, so a²a³ becomes a⁵ and 2a3 becomes 6a.
  while (i < text.size()) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (IsDigit(c)) {
      if (!ReadNumberFactor(text, i, m)) return std::nullopt;
    } else if (IsLetter(c)) {
      ++i;
      int& exponent = m.exponents[static_cast<std::size_t>(c - 'a')];
      exponent += RaisedExponent(text, i);
      if (exponent >= 100) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  // The sign comes last, after the powers, so -3² reads as -9 and not as 9.
  if (negative) m.coefficient = -m.coefficient;
  return m;
}

// Writes one superscript per decimal digit, 12 as ¹². This is for display only: the reader above
// multiplies neighbouring exponent codes instead. The exponent must not be negative, since a minus
// sign has no entry in the table.
std::string Superscript(int exponent) {
  static constexpr std::array<std::string_view, 10> kDigits = {"⁰", "¹", "²", "³", "⁴",
                                                               "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text;
  for (const char digit : std::to_string(exponent)) {
    text += kDigits[static_cast<std::size_t>(DigitValue(digit))];
  }
  return text;
}

bool HasLetters(const LetterPowers& exponents) {
  return std::any_of(exponents.begin(), exponents.end(), [](int e) { return e != 0; });
}

}  // namespace

// Keeps the summands in typed order without merging like ones. One unreadable summand fails the
// whole line, as do a blank, a doubled sign or a sign at the end, which leaves an empty summand.
std::optional<Summands> ReadSummands(std::string_view text) {
  Summands summands;
  std::size_t start = 0;
  while (start < text.size()) {
    // The sign has to be noted before start moves past it.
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

std::map<LetterPowers, int64_t> ValueOf(const Summands& summands) {
  std::map<LetterPowers, int64_t> value;
  for (const Monomial& m : summands) value[m.exponents] += m.coefficient;
  // Terms that cancel must go, so that a-a+b and b give equal maps.
  std::erase_if(value, [](const auto& entry) { return entry.second == 0; });
  return value;
}

// Takes copies because it sorts them. Order does not matter, but like terms are not merged: ab+ab
// differs from 2ab here, while ValueOf treats them as equal.
bool SameSummands(Summands a, Summands b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

std::string WrittenLetters(const LetterPowers& exponents) {
  std::string text;
  for (std::size_t i = 0; i < exponents.size(); ++i) {
    if (exponents[i] == 0) continue;
    text += static_cast<char>('a' + i);
    if (exponents[i] != 1) text += Superscript(exponents[i]);
  }
  return text.empty() ? "1" : text;
}

std::string WrittenMonomial(const Monomial& m, bool plus) {
  std::string text = m.coefficient < 0 ? "-" : (plus ? "+" : "");
  const int64_t size = std::llabs(m.coefficient);
  const bool letters = HasLetters(m.exponents);
  // A 1 is left out only in front of letters: -1 times a gives "-a", a bare 1 stays "1".
  if (size != 1 || !letters) text += std::to_string(size);
  if (letters) text += WrittenLetters(m.exponents);
  return text;
}

// Brackets a negative factor so that its minus does not directly follow a multiplication sign.
std::string WrittenFactor(const Monomial& m) {
  const std::string text = WrittenMonomial(m);
  return m.coefficient < 0 ? "(" + text + ")" : text;
}

// Without brackets the ² would apply to the last letter alone: 3a needs (3a)², and a³ needs (a³)².
// Only a bare letter such as a, or a positive number such as 5, goes without them.
std::string WrittenSquare(const Monomial& m) {
  const int lettersUsed = static_cast<int>(
      std::count_if(m.exponents.begin(), m.exponents.end(), [](int e) { return e != 0; }));
  // With exactly one letter in use, finding an exponent of 1 means that this letter has it.
  const bool plainLetter =
      m.coefficient == 1 && lettersUsed == 1 &&
      std::find(m.exponents.begin(), m.exponents.end(), 1) != m.exponents.end();
  const bool plainNumber = m.coefficient > 0 && lettersUsed == 0;
  const std::string text = WrittenMonomial(m);
  return (plainLetter || plainNumber ? text : "(" + text + ")") + "²";
}

}  // namespace kv
