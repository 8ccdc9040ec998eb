// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/shared_letter_binomials.h"

#include <utility>
#include <vector>

#include "exercise/random_blocks.h"
#include "exercise/term_writing.h"

namespace kv {
namespace {

// A product of a coefficient and letters in alphabetical order, each with its
// exponent.
struct Product {
  int coefficient = 1;
  // The letters must rise strictly, because MiddleTerm merges two such lists and does not sort
  // them.
  std::vector<std::pair<char, int>> powers;
};

void Write(TermText& text, const Product& p) {
  if (p.coefficient != 1) AppendNumber(text, static_cast<unsigned>(p.coefficient));
  for (const auto& [letter, exponent] : p.powers) AppendPower(text, letter, exponent);
}

Product Square(const Product& p) {
  Product square{p.coefficient * p.coefficient, p.powers};
  for (auto& power : square.powers) power.second *= 2;
  return square;
}

// 2·a·b with the letters of both in alphabetical order, a shared letter once
// with the sum of its exponents.
Product MiddleTerm(const Product& a, const Product& b) {
  // Both lists are walked together: for a · x and a³ · p the shared a gives a⁴, then p goes before
  // x, so the result is 2a⁴px.
  Product middle{2 * a.coefficient * b.coefficient, {}};
  auto i = a.powers.begin();
  auto j = b.powers.begin();
  while (i != a.powers.end() || j != b.powers.end()) {
    if (j == b.powers.end() || (i != a.powers.end() && i->first < j->first)) {
      middle.powers.push_back(*i++);
    } else if (i == a.powers.end() || j->first < i->first) {
      middle.powers.push_back(*j++);
    } else {
      middle.powers.emplace_back(i->first, i->second + j->second);
      ++i;
      ++j;
    }
  }
  return middle;
}

char LetterFrom(char first, int count, RandomSource& random) {
  return static_cast<char>(first + random.DrawBelow(count));
}

}  // namespace

void MakeSharedLetterBinomial(SharedLetterShape shape, RandomSource& random, SheetLine& line) {
  const char sign = random.DrawReal() < 0.5 ? '+' : '-';

  // The starts and counts used here give a to k, p to z, p to t and x to z. None of them reaches
  // 'l' or 'o', so no redraw is needed, and l1 < l2 < l3 holds without sorting.
  char l1 = LetterFrom('a', 11, random);
  char l2 = '\0';
  char l3 = '\0';
  int c = 1;
  switch (shape) {
    case SharedLetterShape::PowerPair:
      // Only a shape without a further letter can move l1 into p to z, since l2 has to come after
      // it. The first draw of l1 is spent either way.
      if (random.DrawReal() < 0.5) l1 = LetterFrom('p', 11, random);
      break;
    case SharedLetterShape::ScaledPowerPair:
      c = 2 + random.DrawBelow(8);
      if (random.DrawReal() < 0.5) l1 = LetterFrom('p', 11, random);
      break;
    case SharedLetterShape::PowerLetterPair:
      l2 = LetterFrom('p', 11, random);
      break;
    case SharedLetterShape::TwoProductPair:
      l2 = LetterFrom('p', 5, random);
      l3 = LetterFrom('x', 3, random);
      break;
  }
  // At least 2, so the shared letter never has the same exponent in both terms and they cannot be
  // like terms.
  const int n = 2 + random.DrawBelow(3);
  const bool plainFirst = random.DrawReal() < 0.5;

  // With l1 = b, c = 5, n = 3 and a minus, plain is b and power is 5b³: (b-5b³)² gives
  // b²-10b⁴+25b⁶.
  Product plain{1, {{l1, 1}}};
  if (l3 != '\0') plain.powers.emplace_back(l3, 1);
  Product power{c, {{l1, n}}};
  if (l2 != '\0') power.powers.emplace_back(l2, 1);
  const Product& first = plainFirst ? plain : power;
  const Product& second = plainFirst ? power : plain;

  line.task = MakeTermText("(");
  Write(line.task, first);
  Append(line.task, sign);
  Write(line.task, second);
  Append(line.task, ')');
  AppendSquare(line.task);

  line.expected = TermText{};
  Write(line.expected, Square(first));
  // The sign reaches the middle term alone. The coefficients are positive, so both squares are
  // added.
  Append(line.expected, sign);
  Write(line.expected, MiddleTerm(first, second));
  Append(line.expected, '+');
  Write(line.expected, Square(second));
}

}  // namespace kv
