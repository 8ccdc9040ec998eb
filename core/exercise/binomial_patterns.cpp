// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/binomial_patterns.h"

#include <stdexcept>
#include <string>

#include "exercise/random_blocks.h"
#include "exercise/term_writing.h"

namespace kv {
namespace {

bool IsSignInstruction(char c) {
  return c == 'S' || c == '+' || c == '-';
}
bool IsExponentInstruction(char c) {
  return c == 'A' || c == 'P' || c == 'Q';
}

// A term pattern is [sign] followed by "W" (a number) or by ["Y"] and one or
// more variables, each "V" with at most one exponent instruction. The second
// term must carry a sign, since it is written after the first.
void CheckPattern(TermPattern pattern, bool isSecond) {
  const auto fail = [&](const char* why) {
    throw std::invalid_argument("term pattern \"" + std::string(pattern) + "\": " + why);
  };
  std::size_t i = 0;
  if (i < pattern.size() && IsSignInstruction(pattern[i])) {
    ++i;
  } else if (isSecond) {
    fail("the second term must begin with a sign");
  }
  if (i < pattern.size() && pattern[i] == 'W') {
    if (i + 1 != pattern.size()) fail("a number term takes no further instruction");
    return;
  }
  if (i < pattern.size() && pattern[i] == 'Y') ++i;
  if (i == pattern.size()) fail("the term needs a number or a variable");
  while (i < pattern.size()) {
    if (pattern[i] != 'V') fail("expected a variable");
    ++i;
    if (i < pattern.size() && IsExponentInstruction(pattern[i])) ++i;
  }
}

// The window starts at "z" minus the number of variables; with at most ten the
// shift of "l" and "o" always stays inside it.
constexpr int kMostVariables = 10;

struct PatternReading {
  TermText taskText;
  TermText firstSquare;
  TermText secondSquare;
  TermText middleLetters;
  int middleCoefficient = 2;
  int firstSign = +1;
  int secondSign = +1;
  char lo = 'a';
  char hi = 'z';
};

void SetSign(PatternReading& state, bool inFirst, int sign) {
  if (inFirst) {
    state.taskText = sign < 0 ? MakeTermText("-") : TermText{};
    state.firstSign = sign;
  } else {
    Append(state.taskText, sign < 0 ? '-' : '+');
    state.secondSign = sign;
  }
}

void AppendDigitAndSquare(PatternReading& state, TermText& square, int d) {
  Append(state.taskText, static_cast<char>('0' + d));
  AppendNumber(square, static_cast<unsigned>(d * d));
}

void CarryOut(char instruction, bool inFirst, PatternReading& state, RandomSource& random) {
  TermText& square = inFirst ? state.firstSquare : state.secondSquare;
  switch (instruction) {
    case 'S':
      SetSign(state, inFirst, random.DrawReal() < 0.5 ? -1 : +1);
      break;
    case '+':
      SetSign(state, inFirst, +1);
      break;
    case '-':
      SetSign(state, inFirst, -1);
      break;
    case 'Y': {
      const int d = 1 + random.DrawBelow(9);
      if (d >= 2) AppendDigitAndSquare(state, square, d);
      state.middleCoefficient *= d;
      break;
    }
    case 'W': {
      const int d = 1 + random.DrawBelow(9);
      AppendDigitAndSquare(state, square, d);  // a number term 1 is written
      state.middleCoefficient *= d;
      break;
    }
    case 'V': {
      char c = static_cast<char>(state.lo + random.DrawBelow(state.hi - state.lo + 1));
      // Shifted rather than drawn again, so "m" and "p" come twice as often.
      if (c == 'l') c = 'm';
      if (c == 'o') c = 'p';
      state.lo = static_cast<char>(c + 1);
      state.hi = static_cast<char>(state.hi + 1);
      Append(state.taskText, c);
      Append(state.middleLetters, c);
      Append(square, c);
      break;
    }
    case 'A':
      AppendExponent(square, 2);
      break;
    case 'P':
    case 'Q': {
      const int e = instruction == 'P' ? 1 + random.DrawBelow(4) : 2 + random.DrawBelow(3);
      AppendExponent(state.taskText, e);
      AppendExponent(state.middleLetters, e);
      AppendExponent(square, 2 * e);
      break;
    }
    default:
      break;  // CheckPattern admits nothing else
  }
}

}  // namespace

void MakeBinomialFromPatterns(TermPattern firstPattern, TermPattern secondPattern,
                              RandomSource& random, SheetLine& line) {
  CheckPattern(firstPattern, false);
  CheckPattern(secondPattern, true);
  const int variables = CountVariables(firstPattern, secondPattern);
  if (variables > kMostVariables) {
    throw std::invalid_argument("term patterns: more variables than the alphabet holds");
  }

  PatternReading state;
  state.hi = static_cast<char>('z' - variables);
  for (const char instruction : firstPattern) CarryOut(instruction, true, state, random);
  for (const char instruction : secondPattern) CarryOut(instruction, false, state, random);

  line.task = state.taskText;
  Parenthesise(line.task);
  AppendSquare(line.task);

  line.expected = state.firstSquare;
  Append(line.expected, state.firstSign == state.secondSign ? '+' : '-');
  AppendNumber(line.expected, static_cast<unsigned>(state.middleCoefficient));
  Append(line.expected, state.middleLetters);
  Append(line.expected, '+');
  Append(line.expected, state.secondSquare);
}

}  // namespace kv
