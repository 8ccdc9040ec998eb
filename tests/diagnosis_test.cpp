// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The diagnosis of a wrong line: a table of typed lines and what they show, then
// a property over many generated lines, where each typical mistake is made by
// hand from the right answer's text and must be named.
#include "answer/diagnosis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "exercise/level_mix.h"
#include "exercise/random.h"
#include "tests/support/term_notation.h"

namespace kv {
namespace {

using testing::Term;
using testing::TypedLine;

// One row of the table: a task, its right answer, a typed line and the mistake that line must be
// given. Exponents are written with ^ here, and level is the area as a digit character, not a
// number.
struct DiagnosisCase {
  const char* task;
  const char* expected;
  char level;
  const char* typed;
  Mistake mistake;
};

// Each row fixes one verdict. Order is judged by kind: swapped summands of a binomial count as
// right, while swapped letters in a monomial (9b^2a^4 for 9a^4b^2) are RightValueOtherForm.
TEST(Diagnosis, NamesTheMistakeOfATypedLine) {
  // Some rows fix which name wins when several could fit: x^6-4 lacks the double product and also
  // has a wrong sign, yet must be MissingDoubleProduct. An exponent mistake is measured from the
  // base: 9a^4b^3 is ExponentAdded because b has 1 + 2 = 3 and a has 2 + 2 = 4, which happens to
  // be right.
  const std::vector<DiagnosisCase> cases = {
      // Binomials.
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "9a^2+12ab+4b^2", Mistake::None},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "12ab+9a^2+4b^2", Mistake::None},  // not ordered
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "9a^2+4b^2", Mistake::MissingDoubleProduct},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "9a^2+6ab+4b^2", Mistake::MissingFactorTwo},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "9a^2-12ab+4b^2", Mistake::DoubleProductSign},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "-9a^2+12ab+4b^2", Mistake::NegativeSquare},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "3a^2+12ab+2b^2", Mistake::CoefficientNotSquared},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "6a^2+12ab+4b^2", Mistake::CoefficientDoubled},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "9a+12ab+4b", Mistake::ExponentNotDoubled},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "12ab+4b^2", Mistake::SummandMissing},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "9a^2+12ab+4b^2+1", Mistake::SummandExtra},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "9aa+12ab+4bb", Mistake::RightValueOtherForm},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "9a^2+6ab+6ab+4b^2", Mistake::RightValueOtherForm},
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "3a^2+6ab+2b^2", Mistake::Other},  // two at once
      {"(3a+2b)^2", "9a^2+12ab+4b^2", '4', "9a^2++4b^2", Mistake::Other},     // not readable
      {"(x^3-2)^2", "x^6-4x^3+4", '6', "x^5-4x^3+4", Mistake::ExponentAdded},
      {"(x^3-2)^2", "x^6-4x^3+4", '6', "x^9-4x^3+4", Mistake::ExponentMultiplied},
      {"(x^3-2)^2", "x^6-4x^3+4", '6', "x^6-4x^3-4", Mistake::NegativeSquare},
      {"(x^3-2)^2", "x^6-4x^3+4", '6', "x^6+4", Mistake::MissingDoubleProduct},
      {"(x^3-2)^2", "x^6-4x^3+4", '6', "x^6-4", Mistake::MissingDoubleProduct},
      {"(x^3-2)^2", "x^6-4x^3+4", '6', "x^6-2x^3+4", Mistake::MissingFactorTwo},
      {"(x^3-2)^2", "x^6-4x^3+4", '6', "x^6+4x^3+4", Mistake::DoubleProductSign},
      {"(d-d^4)^2", "d^2-2d^5+d^8", '7', "d^2-2d^5+d^6", Mistake::ExponentAdded},
      // Monomials.
      {"(-3a^2b)^2", "9a^4b^2", '2', "9a^4b^2", Mistake::None},
      {"(-3a^2b)^2", "9a^4b^2", '2', "9b^2a^4", Mistake::RightValueOtherForm},
      {"(-3a^2b)^2", "9a^4b^2", '2', "-9a^4b^2", Mistake::NegativeSquare},
      {"(-3a^2b)^2", "9a^4b^2", '2', "3a^4b^2", Mistake::CoefficientNotSquared},
      {"(-3a^2b)^2", "9a^4b^2", '2', "-3a^4b^2", Mistake::CoefficientNotSquared},
      {"(-3a^2b)^2", "9a^4b^2", '2', "6a^4b^2", Mistake::CoefficientDoubled},
      {"(-3a^2b)^2", "9a^4b^2", '2', "9a^2b", Mistake::ExponentNotDoubled},
      {"(-3a^2b)^2", "9a^4b^2", '2', "9a^4b^3", Mistake::ExponentAdded},
      {"(-3a^2b)^2", "9a^4b^2", '2', "9a^4b^2c", Mistake::Other},
      {"(x^3)^2", "x^6", '1', "x^5", Mistake::ExponentAdded},
      {"(x^3)^2", "x^6", '1', "x^9", Mistake::ExponentMultiplied},
      {"(x^3)^2", "x^6", '1', "x^3", Mistake::ExponentNotDoubled},
      {"(-5)^2", "25", '1', "-25", Mistake::NegativeSquare},
      {"(-5)^2", "25", '1', "5", Mistake::CoefficientNotSquared},
      {"(-5)^2", "25", '1', "10", Mistake::CoefficientDoubled},
      {"(-5)^2", "25", '1', "1x", Mistake::Other},
      {"(ab)^2", "a^2b^2", '1', "1a^2b^2", Mistake::RightValueOtherForm},
  };
  for (const DiagnosisCase& c : cases) {
    SCOPED_TRACE(std::string(c.task) + " typed as " + c.typed);
    EXPECT_EQ(Diagnose(Term(c.task), Term(c.expected), TypedLine(c.typed), c.level), c.mistake);
  }
}

TEST(Diagnosis, CodesNamesAndExplanationsAreComplete) {
  // The loop relies on the enumerators from RightValueOtherForm to Other having consecutive
  // values; a mistake placed outside that range would not be checked here.
  for (int m = static_cast<int>(Mistake::RightValueOtherForm);
       m <= static_cast<int>(Mistake::Other); ++m) {
    const auto mistake = static_cast<Mistake>(m);
    SCOPED_TRACE(m);
    // The round trip also shows that no two mistakes in the range share a code, since a shared one
    // could lead back to only one of them.
    EXPECT_EQ(MistakeFromCode(MistakeCode(mistake)), mistake);
    EXPECT_FALSE(MistakeName(mistake).empty());
    EXPECT_FALSE(MistakeExplanation(mistake).empty());
  }
  EXPECT_EQ(MistakeFromCode("no such mistake"), std::nullopt);
}

// The summands of a term's text, each with its sign ("+" added in front of the first).
std::vector<std::string> SummandTexts(const std::string& text) {
  // A sign starts a new summand and stays with it, so -3a²+b gives "-3a²" and "+b". The text must
  // not be empty, because front() is read below.
  std::vector<std::string> summands;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 0 || text[i] == '+' || text[i] == '-') summands.emplace_back();
    summands.back() += text[i];
  }
  if (summands.front()[0] != '+' && summands.front()[0] != '-') summands.front().insert(0, "+");
  return summands;
}

// The reverse of SummandTexts: the signs already stand in the summands, so joining is plain
// concatenation, and only a leading plus is dropped.
std::string Joined(const std::vector<std::string>& summands) {
  std::string text;
  for (const std::string& s : summands) text += s;
  if (text[0] == '+') text.erase(0, 1);
  return text;
}

// A summand cut into sign, coefficient and letters with their exponent codes. Empty digits mean an
// unwritten coefficient of 1.
struct SummandParts {
  char sign;
  std::string digits;
  std::string rest;
};

// Expects the sign that SummandTexts puts in front: "+12ab" gives '+', "12" and "ab". Without it
// the first digit or letter would be taken for the sign.
SummandParts Parts(const std::string& summand) {
  SummandParts parts{summand[0], "", ""};
  std::size_t i = 1;
  while (i < summand.size() && summand[i] >= '0' && summand[i] <= '9') parts.digits += summand[i++];
  parts.rest = summand.substr(i);
  return parts;
}

std::string Summand(char sign, long coefficient, const std::string& rest) {
  // A coefficient of 1 is left out before letters but must stay when it is the whole summand: 1
  // with "xy" gives "+xy", 1 with no letters gives "+1".
  const bool written = coefficient != 1 || rest.empty();
  return std::string(1, sign) + (written ? std::to_string(coefficient) : "") + rest;
}

// The exponents of a square's letters, each turned by `rule` from the base's.
std::optional<std::string> WithExponents(const std::string& rest, int (*rule)(int)) {
  std::string out;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const auto c = static_cast<uint8_t>(rest[i]);
    if (!IsExponentCode(c)) {
      out += rest[i];
      continue;
    }
    // The exponents of a square are even, so halving gives back the base's: x⁶ comes from x³, and
    // the three rules in MadeMistakes turn that 3 into 3, 5 or 9.
    const int exponent = rule(ExponentOf(c) / 2);
    // An exponent is a single code of one digit at most, so a larger result cannot be written and
    // the whole variant is dropped: x⁸ has base exponent 4, and 4 · 4 = 16.
    if (exponent > 9) return std::nullopt;
    // An exponent of 1 is not written, so the letter stands alone.
    if (exponent > 1) out += static_cast<char>(ExponentCode(exponent));
  }
  return out;
}

// Every typical mistake made by hand from the right answer of one line.
std::vector<std::pair<Mistake, std::string>> MadeMistakes(const SheetLine& line, bool binomial) {
  std::vector<std::pair<Mistake, std::string>> made;
  const std::vector<std::string> right = SummandTexts(line.expected.chars);
  // The first term inside the task's brackets.
  const std::string& task = line.task.chars;
  // Cuts off the outer square: the brackets and the exponent code, each one byte, or only the code
  // when the task has no brackets. (-3a²+b)² leaves -3a²+b.
  const std::string inner =
      task[0] == '(' ? task.substr(1, task.size() - 3) : task.substr(0, task.size() - 1);
  const SummandParts base = Parts(SummandTexts(inner).front());
  const SummandParts square = Parts(right.front());
  const long c = base.digits.empty() ? 1 : std::stol(base.digits);
  // Works on a copy, so every mistake starts from the untouched right answer.
  auto replaceFirst = [&](const std::string& summand) {
    std::vector<std::string> s = right;
    s.front() = summand;
    return Joined(s);
  };
  made.emplace_back(Mistake::NegativeSquare, replaceFirst("-" + right.front().substr(1)));
  // With a coefficient of 1, leaving it unsquared changes nothing, so there is no mistake to make.
  if (c > 1) {
    made.emplace_back(Mistake::CoefficientNotSquared, replaceFirst(Summand('+', c, square.rest)));
    // For c = 2 doubling and squaring both give 4, which is the right answer; for c = 3 they give
    // 6 and 9.
    if (2 * c != c * c) {
      made.emplace_back(Mistake::CoefficientDoubled,
                        replaceFirst(Summand('+', 2 * c, square.rest)));
    }
  }
  const std::pair<Mistake, int (*)(int)> rules[] = {
      {Mistake::ExponentNotDoubled, [](int e) { return e; }},
      {Mistake::ExponentAdded, [](int e) { return e + 2; }},
      // 1 · 1 is the exponent not doubled: such a letter is left right.
      {Mistake::ExponentMultiplied, [](int e) { return e == 1 ? 2 : e * e; }},
  };
  // x for (x)² is an exponent not doubled, whichever rule made it.
  std::vector<std::string> exponentsMade = {square.rest};
  for (const auto& [mistake, rule] : rules) {
    const auto rest = WithExponents(square.rest, rule);
    if (rest && std::ranges::find(exponentsMade, *rest) == exponentsMade.end()) {
      exponentsMade.push_back(*rest);
      made.emplace_back(
          mistake, replaceFirst(Summand('+', std::stol(square.digits.empty() ? "1" : square.digits),
                                        *rest)));
    }
  }
  if (!binomial) return made;
  const SummandParts middle = Parts(right[1]);
  // The double product has a written coefficient of at least 2, so stol gets digits and the
  // halving below is exact: 12ab becomes 6ab, and 2xy becomes xy.
  const long product = std::stol(middle.digits);
  made.emplace_back(Mistake::MissingDoubleProduct, Joined({right[0], right[2]}));
  made.emplace_back(Mistake::MissingFactorTwo,
                    Joined({right[0], Summand(middle.sign, product / 2, middle.rest), right[2]}));
  made.emplace_back(
      Mistake::DoubleProductSign,
      Joined({right[0], Summand(middle.sign == '+' ? '-' : '+', product, middle.rest), right[2]}));
  made.emplace_back(Mistake::SummandMissing, Joined({right[0], right[1]}));
  made.emplace_back(Mistake::SummandExtra, Joined({right[0], right[1], right[2], "+1"}));
  return made;
}

TEST(Diagnosis, RightAnswersAreNoMistakeAndMadeMistakesAreNamed) {
  int checked = 0;
  for (char level = '1'; level <= '7'; ++level) {
    RandomGenerator random;
    // The seed is built from the character code ('1' is 49), so each area has its own fixed stream
    // and a failure comes back on the next run.
    random.Seed(static_cast<uint64_t>(level) * 7919);
    for (int sheet = 0; sheet < 150; ++sheet) {
      ExerciseSheet lines;
      MakeSheet(level, kSheetLines, random, lines);
      for (const SheetLine& line : lines.lines) {
        SCOPED_TRACE(std::string("area ") + level + ", " + test::Notation(line.task) + " = " +
                     test::Notation(line.expected));
        ASSERT_EQ(Diagnose(line.task, line.expected, line.expected, level), Mistake::None);
        // Areas 1 and 2 hold monomials; from area 3 on the answers have the three summands that
        // the binomial mistakes need.
        for (const auto& [mistake, typed] : MadeMistakes(line, level >= '3')) {
          SCOPED_TRACE("typed " + test::Notation(MakeTermText(typed)));
          EXPECT_EQ(Diagnose(line.task, line.expected, MakeTermText(typed), level), mistake);
          ++checked;
        }
      }
    }
  }
  // MadeMistakes leaves out variants that do not apply, so this lower bound keeps the test from
  // passing with hardly anything checked.
  EXPECT_GT(checked, 20000);
}

}  // namespace
}  // namespace kv
