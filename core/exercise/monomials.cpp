// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/monomials.h"

#include <stdexcept>

#include "exercise/random_blocks.h"
#include "exercise/term_writing.h"

namespace kv {
namespace {

// Every helper below makes exactly one building-block call; the cases call them
// in separate statements so that the draws happen in the listed order.

int DrawCoefficient(RandomSource& random) {
  // The range is 2 to 9: AddCoefficient writes every coefficient it gets, so a 1 would show up in
  // the task as 1a.
  return DigitValue(RandomDigitText(false, random).chars.front());
}

char DrawLetter(char lo, char hi, RandomSource& random) {
  return RandomLetter(lo, hi, random).chars.front();
}

// Turns the drawn code back into a number, since AddLetter has to double it. RandomExponentCode
// returns empty text for exponent 1, which must be caught before a character is read.
int DrawExponent(int lo, int hi, RandomSource& random) {
  const TermText code = RandomExponentCode(lo, hi, random);
  return code.chars.empty() ? 1 : ExponentOf(CharAt(code, 1));
}

// The expected result is written from the drawn pieces alongside the task.
void AddCoefficient(MonomialExercise& m, int c) {
  // One character holds only 0 to 9. The square goes through AppendNumber because it can have two
  // digits: 7 gives "7" and 49.
  Append(m.task, static_cast<char>('0' + c));
  AppendNumber(m.expected, static_cast<unsigned>(c * c));
}

// Squaring a power doubles its exponent: the letter a with exponent 3 gives a³ in the task and a⁶
// in the result.
void AddLetter(MonomialExercise& m, char letter, int exponent) {
  AppendPower(m.task, letter, exponent);
  AppendPower(m.expected, letter, 2 * exponent);
}

MonomialExercise NumberCase(RandomSource& random) {
  MonomialExercise m;
  const int d = DigitValue(RandomDigitText(true, random).chars.front());
  AddCoefficient(m, d);
  m.isNumber = true;
  return m;
}

}  // namespace

// The 40 draws are split unevenly: 0 to 2 give a number (3 in 40), 3 to 7 a single power (5 in
// 40), and each later case has 8 in 40.
MonomialExercise MakeMonomialVeryEasy(RandomSource& random) {
  const int k = random.DrawBelow(40);
  if (k <= 2) return NumberCase(random);

  MonomialExercise m;
  if (k <= 7) {  // Lⁿ
    const char letter = DrawLetter('a', 'z', random);
    const int n = DrawExponent(2, 4, random);
    AddLetter(m, letter, n);
  } else if (k <= 15) {  // cL
    const int c = DrawCoefficient(random);
    const char letter = DrawLetter('a', 'z', random);
    AddCoefficient(m, c);
    AddLetter(m, letter, 1);
  } else if (k <= 23) {  // L1L2
    // Stopping at 'y' leaves at least 'z' for the second letter, whose range starts after the
    // first. The letters are therefore distinct and in alphabetical order, and none need merging.
    const char first = DrawLetter('a', 'y', random);
    const char second = DrawLetter(static_cast<char>(first + 1), 'z', random);
    AddLetter(m, first, 1);
    AddLetter(m, second, 1);
  } else if (k <= 31) {  // cLⁿ
    const int c = DrawCoefficient(random);
    const char letter = DrawLetter('a', 'z', random);
    const int n = DrawExponent(2, 4, random);
    AddCoefficient(m, c);
    AddLetter(m, letter, n);
  } else {  // L1ᵐL2ⁿ
    const char first = DrawLetter('a', 'y', random);
    const int m1 = DrawExponent(1, 4, random);
    const char second = DrawLetter(static_cast<char>(first + 1), 'z', random);
    const int n2 = DrawExponent(1, 4, random);
    AddLetter(m, first, m1);
    AddLetter(m, second, n2);
  }
  return m;
}

MonomialExercise MakeMonomialEasy(RandomSource& random) {
  const int k = 1 + random.DrawBelow(4);
  // The area-1 generator makes its own draw below 40, so a bare number comes up here in 1/4 ·
  // 3/40, about 2% of the calls.
  if (k == 4) return MakeMonomialVeryEasy(random);

  MonomialExercise m;
  if (k == 1) {  // cL1L2
    const int c = DrawCoefficient(random);
    const char first = DrawLetter('a', 'y', random);
    const char second = DrawLetter(static_cast<char>(first + 1), 'z', random);
    AddCoefficient(m, c);
    AddLetter(m, first, 1);
    AddLetter(m, second, 1);
  } else if (k == 2) {  // cL1ᵐL2ⁿ
    const int c = DrawCoefficient(random);
    const char first = DrawLetter('a', 'x', random);
    const int m1 = DrawExponent(1, 4, random);
    const char second = DrawLetter(static_cast<char>(first + 1), 'y', random);
    const int n2 = DrawExponent(1, 4, random);
    AddCoefficient(m, c);
    AddLetter(m, first, m1);
    AddLetter(m, second, n2);
  } else {  // L1L2L3
    // Each upper limit leaves room for the letters still to come: after 'x' and 'y' only 'z'
    // remains.
    const char first = DrawLetter('a', 'x', random);
    const char second = DrawLetter(static_cast<char>(first + 1), 'y', random);
    const char third = DrawLetter(static_cast<char>(second + 1), 'z', random);
    AddLetter(m, first, 1);
    AddLetter(m, second, 1);
    AddLetter(m, third, 1);
  }
  return m;
}

void MakeMonomialLine(int kind, RandomSource& random, SheetLine& line) {
  MonomialExercise m;
  if (kind == 1) {
    m = MakeMonomialVeryEasy(random);
    if (!m.isNumber) Parenthesise(m.task);
  } else if (kind == 2) {
    m = MakeMonomialEasy(random);
    // Drawn for a bare number too, once the monomial is complete. The sign goes into the task
    // alone, because (-3ab)² and (3ab)² are both 9a²b².
    if (random.DrawReal() < 0.5) {
      TermText negative = MakeTermText("-");
      Append(negative, m.task);
      m.task = negative;
      Parenthesise(m.task);  // a negative number is bracketed too
    } else if (!m.isNumber) {
      Parenthesise(m.task);
    }
  } else {
    throw std::invalid_argument("MakeMonomialLine: the kind must be 1 or 2");
  }
  AppendSquare(m.task);
  line.task = m.task;
  line.expected = m.expected;
}

}  // namespace kv
