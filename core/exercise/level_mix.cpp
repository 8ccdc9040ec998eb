// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/level_mix.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "exercise/binomial_patterns.h"
#include "exercise/monomials.h"
#include "exercise/shared_letter_binomials.h"

namespace kv {
namespace {

// The kinds of areas 4 to 7 by the draw k below 100: each range ends at lastK
// and starts after the range before it.
struct MixRange {
  // Inclusive upper end of the range. The ends in a table must rise, because KindFromMix takes the
  // first one that reaches the draw.
  int lastK;
  int kind;
};

constexpr MixRange kArea4[] = {{49, 3}, {99, 4}};
// The gap between two ends is the share of a kind: 0 to 32 gives kind 3 in 33 of 100 draws, 33 to
// 66 gives kind 5 in 34, and 67 to 99 gives kind 4 in 33.
constexpr MixRange kArea5[] = {{32, 3}, {66, 5}, {99, 4}};
constexpr MixRange kArea6[] = {{10, 3}, {30, 4}, {50, 5}, {99, 6}};
constexpr MixRange kArea7[] = {{5, 3}, {10, 4}, {40, 5}, {50, 6}, {99, 7}};

int KindFromMix(std::span<const MixRange> mix, RandomSource& random) {
  const int k = random.DrawBelow(100);
  for (const MixRange& range : mix) {
    if (k <= range.lastK) return range.kind;
  }
  return mix.back().kind;  // a draw below 100 never gets here
}

// Every condition makes a fresh real draw, so a threshold applies only to what the earlier
// branches left: 20% PowerPair, 8% ScaledPowerPair (0.8 · 0.1), and 36% for each of the two
// pattern pairs.
void MakeKind6(RandomSource& random, SheetLine& line) {
  if (random.DrawReal() > 0.8) {
    MakeSharedLetterBinomial(SharedLetterShape::PowerPair, random, line);
  } else if (random.DrawReal() > 0.9) {
    MakeSharedLetterBinomial(SharedLetterShape::ScaledPowerPair, random, line);
  } else if (random.DrawReal() < 0.5) {
    MakeBinomialFromPatterns("SYVAVP", "SYVP", random, line);
  } else {
    MakeBinomialFromPatterns("SYVP", "SYVPVA", random, line);
  }
}

// As in MakeKind6 the shares shrink down the chain: 20%, then 16% (0.8 · 0.2), 3.2%, about 6.1%
// and about 5.5%. The last branch keeps about 49%, split evenly among its four pattern pairs.
void MakeKind7(RandomSource& random, SheetLine& line) {
  if (random.DrawReal() > 0.8) {
    MakeSharedLetterBinomial(SharedLetterShape::TwoProductPair, random, line);
  } else if (random.DrawReal() > 0.8) {
    MakeSharedLetterBinomial(SharedLetterShape::PowerLetterPair, random, line);
  } else if (random.DrawReal() > 0.95) {
    MakeSharedLetterBinomial(SharedLetterShape::PowerPair, random, line);
  } else if (random.DrawReal() > 0.9) {
    MakeSharedLetterBinomial(SharedLetterShape::ScaledPowerPair, random, line);
  } else if (random.DrawReal() >= 0.9) {
    MakeBinomialFromPatterns("-YVQVP", "+YVP", random, line);
  } else {
    // Both draws are made: the first picks a pair of pattern pairs, the second
    // a member of it.
    const bool pickFirstPair = random.DrawReal() < 0.5;
    const bool pickFirstMember = random.DrawReal() < 0.5;
    if (pickFirstPair && pickFirstMember) {
      MakeBinomialFromPatterns("SW", "SYVPVPVP", random, line);
    } else if (pickFirstPair) {
      MakeBinomialFromPatterns("SYVPVPVP", "SW", random, line);
    } else if (pickFirstMember) {
      MakeBinomialFromPatterns("+VQ", "SYVPVPVA", random, line);
    } else {
      MakeBinomialFromPatterns("+YVPVAVP", "SVQ", random, line);
    }
  }
}

}  // namespace

int ChooseExerciseKind(char level, RandomSource& random) {
  switch (level) {
    case '1':
    case '2':
    case '3':
      return level - '0';
    case '4':
      return KindFromMix(kArea4, random);
    case '5':
      return KindFromMix(kArea5, random);
    case '6':
      return KindFromMix(kArea6, random);
    case '7':
      return KindFromMix(kArea7, random);
    default:
      throw std::invalid_argument("ChooseExerciseKind: the training area must be '1' to '7'");
  }
}

void MakeExerciseLine(int kind, RandomSource& random, SheetLine& line) {
  switch (kind) {
    case 1:
    case 2:
      MakeMonomialLine(kind, random, line);
      break;
    case 3:
      // An "A" leaves the exponent out of the task but squares the letter in the result: (a-c)²
      // with a²-2ac+c².
      MakeBinomialFromPatterns("+VA", "SVA", random, line);
      break;
    case 4:
      if (random.DrawReal() < 0.5) {
        MakeBinomialFromPatterns("+VA", "SW", random, line);
      } else {
        // The digits 3 and 4 with the letter b give (3+4b)² and 9+24b+16b², the 24 being 2 · 3 ·
        // 4.
        MakeBinomialFromPatterns("+W", "+YVA", random, line);
      }
      break;
    case 5:
      MakeBinomialFromPatterns("SYVP", "SYVP", random, line);
      break;
    case 6:
      MakeKind6(random, line);
      break;
    case 7:
      MakeKind7(random, line);
      break;
    default:
      throw std::invalid_argument("MakeExerciseLine: the exercise kind must be 1 to 7");
  }
}

void MakeSheet(char level, int lines, RandomSource& random, ExerciseSheet& sheet) {
  // Lines beyond the count keep their old content, and a count of zero or less leaves the sheet
  // untouched.
  for (int i = 1; i <= std::min(lines, kSheetLines); ++i) {
    SheetLine& line = Line(sheet, i);
    // Emptied before the kind is chosen, so an invalid level throws with this line already blank.
    line = SheetLine{};
    // The inner call runs first, so the draw for the kind comes before the draws of its line.
    // Another order would change the sheet a seed gives.
    MakeExerciseLine(ChooseExerciseKind(level, random), random, line);
  }
}

}  // namespace kv
