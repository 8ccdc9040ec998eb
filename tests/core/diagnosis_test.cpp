// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The diagnosis of a wrong line: a table of typed lines and what they show, then
// a property over many generated lines, where each typical mistake, alone and two
// at once, is made by hand from the right answer's text and must be named.
#include "answer/diagnosis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exercise/level_mix.h"
#include "exercise/random.h"
#include "support/core/term_notation.h"

namespace kv {
namespace {

using testing::Term;
using testing::TypedLine;

// The order within `mistakes` counts: the text is compared with the code of the first and second
// mistake as the diagnosis returns them, so "a+b" does not match "b+a". An explanation of ""
// demands an empty one, while nullptr skips the check.
struct TypedCase {
  const char* typed;
  const char* mistakes;               // as the history keeps them, "" for none
  const char* explanation = nullptr;  // nullptr: not looked at
};

// Lines typed for one task.
struct TaskCases {
  // `level` is the area as a digit character, '1' to '7', and is handed to the diagnosis together
  // with the task and its right answer.
  const char* task;
  const char* expected;
  char level;
  std::vector<TypedCase> typed;
};

// Lines typed by pupils: every kind alone and in pairs, from all seven areas,
// and the lines that fooled the diagnosis before.
TEST(Diagnosis, NamesTheMistakesOfATypedLine) {
  // The wrong middle coefficients each stand for a way of going astray. For (2a+5b)² the right one
  // is 2·2·5 = 20; 14 is 2·(2+5), 4 is 2·2 with the 5 forgotten, 200 is 2·4·25 with both squared,
  // 40 is twice the right value, and 10 lacks the factor 2. For (k-k⁴)² the middle exponent is 1+4
  // = 5, and 1·4 = 4 is the typical slip.
  const std::vector<TaskCases> tasks = {
      // Right lines are no mistake, also when not ordered.
      {"(3a+2b)²", "9a²+12ab+4b²", '4', {{"9a²+12ab+4b²", "", ""}, {"12ab+9a²+4b²", "", ""}}},
      {"(-3a²b)²", "9a⁴b²", '2', {{"9a⁴b²", "", ""}}},
      {"(-2b²d)²", "4b⁴d²", '2', {{"4d²b⁴", "", ""}}},
      // Area 3.
      {"(d-i)²",
       "d²-2di+i²",
       '3',
       {{"d²+i²", "missing_double_product"},
        {"d²-i²", "missing_double_product+negative_square",
         "Doppeltes Produkt fehlt: 2·d·(-i) = -2di; Ein Quadrat ist nie negativ: (-i)² = i²"},
        {"d²-di+i²", "missing_factor_two"},
        {"d²+2di+i²", "double_product_sign"},
        {"d²+di+i²", "missing_factor_two+double_product_sign",
         "Faktor 2 fehlt und Vorzeichen des doppelten Produkts: 2·d·(-i) = -2di, nicht di"},
        {"d²+2di-i²", "double_product_sign+negative_square"},
        {"-d²-2di+i²", "negative_square", "Ein Quadrat ist nie negativ: d·d = d², nicht -d²"},
        {"d-2di+i", "exponent_not_doubled"},
        {"d²-2di", "summand_missing"},
        {"d²-4di+i²", "double_product_coefficient",
         "Koeffizient im doppelten Produkt: 2·d·(-i) = -2di, nicht -4di"},
        {"d²-2d²i²+i²", "double_product_letters"},
        {"d²-2d+i²", "double_product_letters"},
        {"2d-2i", "squared_as_doubled"},
        {"d-i", "task_copied", "Abgeschrieben statt quadriert: (a-b)² = a²-2ab+b²"}}},
      // Area 4.
      {"(t-9)²",
       "t²-18t+81",
       '4',
       {{"t²-18t-81", "negative_square"},
        {"t²-81", "missing_double_product+negative_square"},
        {"t²-18t+18", "coefficient_doubled"},
        {"t²-18t+9", "coefficient_not_squared"},
        {"t²-18+81", "double_product_letters"},
        {"2t-18", "squared_as_doubled"}}},
      {"(4+y)²",
       "16+8y+y²",
       '4',
       {{"16+10y+y²", "double_product_coefficient"},
        {"16+4y+y²", "missing_factor_two"},
        {"4²+8y+y²", "other_form"}}},
      {"(j-2)²",
       "j²-4j+4",
       '4',
       {{"j²-2j+4", "missing_factor_two", "Faktor 2 fehlt: 2·j·(-2) = -4j, nicht -2j"}}},
      // Area 5.
      {"(2a+5b)²",
       "4a²+20ab+25b²",
       '5',
       {{"4a²+14ab+25b²", "double_product_coefficient",
         "Koeffizient im doppelten Produkt: 2·2·5 = 20, nicht 14"},
        {"4a²+4ab+25b²", "double_product_coefficient"},
        {"4a²+200ab+25b²", "double_product_coefficient"},
        {"4a²+40ab+25b²", "double_product_coefficient"},
        {"4a²+10ab+25b²", "missing_factor_two"},
        {"2a²+20ab+5b²", "coefficient_not_squared"},
        {"4a+20ab+25b", "exponent_not_doubled"},
        {"4a²+20a²b²+25b²", "double_product_letters"},
        {"4a²+20ab+25b²+1", "summand_extra"},
        {"2a+5b", "task_copied"},
        {"4a+10b", "squared_as_doubled"},
        {"2a²+10ab+5b²", "missing_factor_two+coefficient_not_squared"},
        {"4a²+14ab-25b²", "negative_square+double_product_coefficient",
         "Ein Quadrat ist nie negativ: (5b)² = 25b²; Koeffizient im doppelten Produkt: 2·2·5 = "
         "20"}}},
      {"(3nu-4v³)²",
       "9n²u²-24nuv³+16v⁶",
       '5',
       {{"9n²u²-24nuv³+16v⁵", "exponent_added"},
        {"9n²u²-24nuv³+16v⁹", "exponent_multiplied"},
        {"9n²u²-16v⁶", "missing_double_product+negative_square",
         "Doppeltes Produkt fehlt: 2·3nu·(-4v³) = -24nuv³; Ein Quadrat ist nie negativ: (-4v³)² "
         "= "
         "16v⁶"}}},
      // Areas 6 and 7: the terms share a letter.
      {"(k-k⁴)²",
       "k²-2k⁵+k⁸",
       '6',
       {{"k²-2k⁴+k⁸", "double_product_exponents_multiplied",
         "Im doppelten Produkt Hochzahlen addieren: k·k⁴ = k⁵, nicht k⁴"},
        {"k²+2k⁴+k⁸", "double_product_sign+double_product_exponents_multiplied"},
        {"k²-2k⁵+k⁶", "exponent_added"},
        {"k-k⁴", "task_copied"}}},
      {"(b-3b²)²",
       "b²-6b³+9b⁴",
       '6',
       {{"b²-6b²+9b⁴", "double_product_exponents_multiplied"},
        {"b²-6b³+6b⁴", "coefficient_doubled"}}},
      {"(ax-a³r)²",
       "a²x²-2a⁴rx+a⁶r²",
       '7',
       {{"a²x²-2a³rx+a⁶r²", "double_product_exponents_multiplied"},
        {"a²x²-2a⁴r+a⁶r²", "double_product_letters",
         "Buchstaben im doppelten Produkt: 2·ax·(-a³r) = -2a⁴rx, nicht -2a⁴r"},
        {"a²x²-a⁴rx-a⁶r²", "missing_factor_two+negative_square"}}},
      {"(-4wx⁴y-3)²",
       "16w²x⁸y²+24wx⁴y+9",
       '7',
       {{"16w²x⁸y²-24wx⁴y+9", "double_product_sign"},
        {"-4wx⁴y-3", "task_copied"},
        {"16w²x⁸y²+24wx⁴y+6", "coefficient_doubled"}}},
      // Monomials.
      {"(3a²)²",
       "9a⁴",
       '1',
       {{"6a²", "squared_as_doubled", "Quadrieren ist nicht Verdoppeln: (3a²)² = 9a⁴, nicht 6a²"},
        {"3a²", "task_copied"},
        {"6a⁴", "coefficient_doubled"},
        {"9a²", "exponent_not_doubled"},
        {"3a⁴", "coefficient_not_squared"},
        {"a⁴9", "other_form"},
        {"9aaaa", "other_form"}}},
      {"(3i)²",
       "9i²",
       '1',
       {{"i²9", "other_form",
         "Wert richtig, Schreibweise nicht: Zahl vorn, dann die Buchstaben nach dem Alphabet"}}},
      {"(x³)²",
       "x⁶",
       '1',
       {{"x⁵", "exponent_added"}, {"x⁹", "exponent_multiplied"}, {"x³", "exponent_not_doubled"}}},
      {"7²",
       "49",
       '1',
       {{"14", "coefficient_doubled"},
        {"7", "coefficient_not_squared"},
        {"049", "other_form"},
        {"94", "other"}}},
      {"(-2b²d)²",
       "4b⁴d²",
       '2',
       {{"-4b⁴d²", "negative_square"},
        {"-2b²d", "task_copied"},
        {"-4b²d", "squared_as_doubled"},
        {"-2b⁴d²", "coefficient_not_squared"},
        {"2b⁴d", "coefficient_not_squared+exponent_not_doubled",
         "Auch die Zahl quadrieren und Hochzahl verdoppeln: (-2b²d)² = 4b⁴d², nicht 2b⁴d"},
        {"-4b⁴d", "negative_square+exponent_not_doubled"},
        {"4b⁴d²c", "other"}}},
      // More than two mistakes, or no reading at all.
      {"(2a+5b)²",
       "4a²+20ab+25b²",
       '5',
       {{"2a+10ab+5b", "other"},
        {"4a²++25b²", "other",
         "Kein bekannter Fehler: Glied für Glied nachrechnen, (a+b)² = a²+2ab+b²"}}},
  };
  for (const TaskCases& t : tasks) {
    for (const TypedCase& c : t.typed) {
      // Names the task and the typed line in a failure message, since all rows share the same
      // expectations.
      SCOPED_TRACE(std::string(t.task) + " typed as " + c.typed);
      const Diagnosis d = Diagnose(Term(t.task), Term(t.expected), TypedLine(c.typed), t.level);
      EXPECT_EQ(MistakesCode(d.first, d.second), c.mistakes);
      if (c.explanation != nullptr) {
        EXPECT_EQ(d.explanation, c.explanation);
      }
    }
  }
}

TEST(Diagnosis, CodesNamesAndExplanationsAreComplete) {
  // Walks the enum by number, so a kind added between these two ends is covered without a change
  // here. It must then have a code that leads back to it, a name and an explanation.
  for (int m = static_cast<int>(Mistake::RightValueOtherForm);
       m <= static_cast<int>(Mistake::Other); ++m) {
    const auto mistake = static_cast<Mistake>(m);
    SCOPED_TRACE(m);
    EXPECT_EQ(MistakeFromCode(MistakeCode(mistake)), mistake);
    EXPECT_FALSE(MistakeName(mistake).empty());
    EXPECT_FALSE(MistakeExplanation(mistake).empty());
  }
  EXPECT_EQ(MistakeFromCode("no such mistake"), std::nullopt);
  using Pair = std::pair<Mistake, Mistake>;
  EXPECT_EQ(MistakesFromCode(""), Pair(Mistake::None, Mistake::None));
  EXPECT_EQ(MistakesFromCode("missing_double_product+negative_square"),
            Pair(Mistake::MissingDoubleProduct, Mistake::NegativeSquare));
  EXPECT_EQ(MistakesFromCode("negative_square"), Pair(Mistake::NegativeSquare, Mistake::None));
  // An unknown code within a pair becomes Other and leaves its partner intact, whereas the lookup
  // of a single code above reports it as nullopt.
  EXPECT_EQ(MistakesFromCode("later_kind+negative_square"),
            Pair(Mistake::Other, Mistake::NegativeSquare));
}

// Any line the editor lets through, against tasks of every area: a diagnosis
// always, and an explanation with every mistake.
TEST(Diagnosis, AnyTypedLineGetsADiagnosis) {
  const std::string keys = "0123456789abxyz+-\xF2\xF3\xF4\xF9";
  RandomGenerator random;
  // The fixed seed makes a failure repeatable.
  random.Seed(1234);
  for (char level = '1'; level <= '7'; ++level) {
    ExerciseSheet lines;
    MakeSheet(level, kSheetLines, random, lines);
    for (const SheetLine& line : lines.lines) {
      for (int n = 0; n < 400; ++n) {
        std::string typed;
        // DrawBelow(21) gives 0 to 20, so a line has 1 to 21 characters and is never empty.
        const int length = 1 + random.DrawBelow(21);
        for (int k = 0; k < length; ++k) {
          typed += keys[static_cast<std::size_t>(random.DrawBelow(static_cast<int>(keys.size())))];
        }
        const Diagnosis d = Diagnose(line.task, line.expected, MakeTermText(typed), level);
        // A random line may happen to be right, so None is allowed here and needs no explanation.
        if (d.first != Mistake::None) {
          EXPECT_FALSE(d.explanation.empty()) << test::Notation(MakeTermText(typed));
        }
      }
    }
  }
  // A number too large for 64 bits must still end in a diagnosis, and it matches no typical
  // mistake.
  EXPECT_EQ(
      Diagnose(Term("(a+b)²"), Term("a²+2ab+b²"), MakeTermText("999999999999999999999"), '3').first,
      Mistake::Other);
}

// The summands of a term's text, each with its sign ("+" added in front of the first).
std::vector<std::string> SummandTexts(const std::string& text) {
  std::vector<std::string> summands;
  // A sign opens a new summand and stays with it, so "9a-2b" gives "+9a" and "-2b". A leading sign
  // opens just one, as the test for i == 0 is in the same condition. The text must not be empty,
  // because front() below needs a summand.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 0 || text[i] == '+' || text[i] == '-') summands.emplace_back();
    summands.back() += text[i];
  }
  if (summands.front()[0] != '+' && summands.front()[0] != '-') summands.front().insert(0, "+");
  return summands;
}

// The way back from SummandTexts. An empty entry vanishes, which is how a summand is left out, and
// the "+" is dropped from whatever then comes first; a leading "-" stays.
std::string Joined(const std::vector<std::string>& summands) {
  std::string text;
  for (const std::string& s : summands) text += s;
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  return text;
}

// A summand's text in its three pieces: sign, digits, letters with exponents.
struct SummandParts {
  // The sign is always present, even for the first summand. Coefficient() gives the size without
  // the sign, and 1 when no digits are written.
  char sign;
  std::string digits;
  std::string rest;
  long Coefficient() const { return digits.empty() ? 1 : std::stol(digits); }
  std::string Text() const { return std::string(1, sign) + digits + rest; }
};

// Expects a summand with its sign in front, as SummandTexts makes it: "-12ab" becomes '-', "12"
// and "ab". A plain number leaves `rest` empty.
SummandParts Parts(const std::string& summand) {
  SummandParts parts{summand[0], "", ""};
  std::size_t i = 1;
  while (i < summand.size() && summand[i] >= '0' && summand[i] <= '9') parts.digits += summand[i++];
  parts.rest = summand.substr(i);
  return parts;
}

// A coefficient of 1 is written only when no letters follow: 1 with "ab" gives "", 1 with "" gives
// "1".
std::string Digits(long coefficient, const std::string& rest) {
  return coefficient != 1 || rest.empty() ? std::to_string(coefficient) : "";
}

// Letters with their exponents, and back; nothing when an exponent cannot be typed.
std::map<char, int> LetterExponents(const std::string& rest) {
  std::map<char, int> exponents;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const auto c = static_cast<uint8_t>(rest[i]);
    if (IsExponentCode(c)) {
      // The letter before the code has already counted 1, so only the remainder is added: a³ gives
      // 1 + 2 = 3. Repeated letters add up, so "aa" equals a². The text must start with a letter,
      // as a code looks back one place.
      exponents[rest[i - 1]] += ExponentOf(c) - 1;
    } else {
      exponents[rest[i]] += 1;
    }
  }
  return exponents;
}

std::optional<std::string> LettersText(const std::map<char, int>& exponents) {
  std::string text;
  // The map is ordered by letter, so the text comes out alphabetical whatever order the letters
  // had before.
  for (const auto& [letter, exponent] : exponents) {
    if (exponent == 0) continue;
    // An exponent is written as one code, and this helper gives up above 9; callers then leave
    // that mistake out.
    if (exponent > 9) return std::nullopt;
    text += letter;
    if (exponent > 1) text += static_cast<char>(ExponentCode(exponent));
  }
  return text;
}

// Applies the rule to each letter's exponent separately and passes on the empty result when one of
// them grows beyond 9.
std::optional<std::string> Turned(const std::string& rest, int (*rule)(int)) {
  std::map<char, int> exponents = LetterExponents(rest);
  for (auto& [letter, exponent] : exponents) exponent = rule(exponent);
  return LettersText(exponents);
}

// One piece of one summand of the right answer changed, or the summand left out,
// as a pupil would do it: the mistakes are made from the texts alone.
enum class Piece : uint8_t { Sign, Coefficient, Letters, Whole };
// An edit always describes a change to the right answer, never to the task, so a single edit
// yields a line with exactly one thing wrong.
struct Edit {
  Mistake mistake;
  std::size_t part;  // index into the summands; one past the last: an extra summand
  Piece piece;
  std::string value;  // the new sign, digits or letters; for Whole the summand ("" leaves it out)
};

// Works for two edits in a row. A summand left out becomes an empty string instead of being
// erased, so the index in a second edit still fits. A second edit of the same summand takes the
// current text apart again and thus keeps the first change.
void Apply(const Edit& edit, std::vector<std::string>& summands) {
  if (edit.part >= summands.size()) {
    summands.push_back(edit.value);
    return;
  }
  SummandParts p = Parts(summands[edit.part]);
  switch (edit.piece) {
    case Piece::Sign:
      p.sign = edit.value[0];
      break;
    case Piece::Coefficient:
      p.digits = edit.value;
      break;
    case Piece::Letters:
      p.rest = edit.value;
      break;
    case Piece::Whole:
      // Returns at once, because writing p.Text() back below would undo the replacement.
      summands[edit.part] = edit.value;
      return;
  }
  summands[edit.part] = p.Text();
}

char Flipped(char sign) {
  return sign == '+' ? '-' : '+';
}

// The mistakes of squaring one term: its square is summand `part` of the answer.
void SquareEdits(const std::string& term, const std::string& square, std::size_t part,
                 std::vector<Edit>& edits) {
  // `base` is the unsquared term, from which the wrong values are worked out; `right` is its
  // square, whose other pieces stay as they are.
  const SummandParts base = Parts(term);
  const SummandParts right = Parts(square);
  const long c = base.Coefficient();
  // The right square has a plus sign, so a minus is wrong for any term.
  edits.push_back({Mistake::NegativeSquare, part, Piece::Sign, "-"});
  // With a coefficient of 1, forgetting to square it changes nothing, so there is no mistake to
  // make.
  if (c > 1) {
    edits.push_back(
        {Mistake::CoefficientNotSquared, part, Piece::Coefficient, Digits(c, right.rest)});
    // For c = 2, doubling and squaring both give 4 and the line would be right. For c = 3 it is 6
    // against 9.
    if (2 * c != c * c) {
      edits.push_back(
          {Mistake::CoefficientDoubled, part, Piece::Coefficient, Digits(2 * c, right.rest)});
    }
  }
  // For a³, whose square is a⁶, the rules give the exponents 3, 5 and 9. Their order matters,
  // because the first rule to produce a text gives it its name.
  const std::pair<Mistake, int (*)(int)> rules[] = {
      {Mistake::ExponentNotDoubled, [](int e) { return e; }},
      {Mistake::ExponentAdded, [](int e) { return e + 2; }},
      // 1 · 1 is the exponent not doubled: such a letter is left right.
      {Mistake::ExponentMultiplied, [](int e) { return e == 1 ? 2 : e * e; }},
  };
  // x for (x)² is an exponent not doubled, whichever rule made it.
  std::vector<std::string> made = {right.rest};
  for (const auto& [mistake, rule] : rules) {
    const std::optional<std::string> rest = Turned(base.rest, rule);
    // `made` starts with the right letters, so a rule that hits them by chance makes no edit: for
    // a², adding and multiplying both give the right a⁴. A plain number has no letters and gets no
    // exponent edit at all.
    if (rest && std::ranges::find(made, *rest) == made.end()) {
      made.push_back(*rest);
      edits.push_back({mistake, part, Piece::Letters, *rest});
    }
  }
}

// The mistakes of the double product, summand 1 of a binomial's answer.
void ProductEdits(const std::vector<std::string>& terms, const std::string& product,
                  std::vector<Edit>& edits) {
  const SummandParts right = Parts(product);
  const SummandParts a = Parts(terms[0]);
  const SummandParts b = Parts(terms[1]);
  // p is twice the product of both coefficients, so p / 2 below is exact. When it is 1, Digits
  // leaves it unwritten: -2di becomes -di.
  const long p = right.Coefficient();
  const long ca = a.Coefficient();
  const long cb = b.Coefficient();
  edits.push_back({Mistake::MissingDoubleProduct, 1, Piece::Whole, ""});
  edits.push_back({Mistake::MissingFactorTwo, 1, Piece::Coefficient, Digits(p / 2, right.rest)});
  edits.push_back(
      {Mistake::DoubleProductSign, 1, Piece::Sign, std::string(1, Flipped(right.sign))});
  // 4ab for 2ab, the sum of the coefficients, one of them forgotten, both squared.
  std::vector<long> wrong = {2 * p, 2 * (ca + cb), 2 * ca, 2 * cb, 2 * ca * ca * cb * cb};
  // Different slips can give the same number, and sorting first lets unique remove all repeats.
  std::ranges::sort(wrong);
  wrong.erase(std::unique(wrong.begin(), wrong.end()), wrong.end());
  // The right value may be among them. For (a+b)² the list is 4, 4, 2, 2, 2; after sorting and
  // removing repeats 2 and 4 are left, and 2 is the right coefficient, so only 4ab makes an edit.
  for (const long w : wrong) {
    if (w != p)
      edits.push_back(
          {Mistake::DoubleProductCoefficient, 1, Piece::Coefficient, Digits(w, right.rest)});
  }
  // Without letters there is no exponent to change, and std::prev below would have no last entry
  // to step back to.
  if (right.rest.empty()) return;
  // Exponents of 5 and more double to 10 or beyond, cannot be written and give no edit.
  if (const auto doubled = Turned(right.rest, [](int e) { return 2 * e; })) {
    edits.push_back({Mistake::DoubleProductLetters, 1, Piece::Letters, *doubled});
  }
  std::map<char, int> dropped = LetterExponents(right.rest);
  // Forgets the last letter of the alphabetical order: 2ab becomes 2a. LettersText then always has
  // a value, since the remaining exponents were already written in the answer.
  dropped.erase(std::prev(dropped.end()));
  edits.push_back({Mistake::DoubleProductLetters, 1, Piece::Letters, *LettersText(dropped)});
  std::map<char, int> multiplied = LetterExponents(right.rest);
  const std::map<char, int> ea = LetterExponents(a.rest);
  const std::map<char, int> eb = LetterExponents(b.rest);
  bool changed = false;
  for (auto& [letter, exponent] : multiplied) {
    // Only a letter found in both terms can have its exponents multiplied instead of added. For k
    // and k⁴ that gives 4 instead of 5; in ax and a³r only the a is affected, with 3 instead of 4.
    if (ea.contains(letter) && eb.contains(letter)) {
      exponent = ea.at(letter) * eb.at(letter);
      changed = changed || exponent != ea.at(letter) + eb.at(letter);
    }
  }
  // Product and sum can agree, as 2·2 = 2+2. If they do for each shared letter, the line would be
  // right, so no edit is made.
  if (changed) {
    edits.push_back(
        {Mistake::DoubleProductExponentsMultiplied, 1, Piece::Letters, *LettersText(multiplied)});
  }
}

// One wrong line with the one or two mistakes that went into it; the diagnosis has to find these
// from `typed` alone.
struct Made {
  std::vector<Mistake> mistakes;
  std::string typed;
};

struct LineMistakes {
  std::vector<Made> singles;
  std::vector<Made> pairs;
  std::vector<std::string> rightValues;  // the right value written otherwise
};

std::vector<std::string> TaskTerms(const SheetLine& line) {
  // A bracketed task loses three characters, the opening bracket, the closing one and the exponent
  // 2, which is a single character here. A task such as 7² loses only the exponent. (3a+2b)² gives
  // "+3a" and "+2b".
  const std::string& task = line.task.chars;
  return SummandTexts(task[0] == '(' ? task.substr(1, task.size() - 3)
                                     : task.substr(0, task.size() - 1));
}

std::vector<std::string> RightValues(const std::vector<std::string>& right) {
  std::vector<std::string> values;
  for (std::size_t k = 0; k < right.size(); ++k) {
    const SummandParts p = Parts(right[k]);
    // A plain number has no letters to move or spell out.
    if (p.rest.empty()) continue;
    std::vector<std::string> s = right;
    const std::string sign(1, p.sign);
    // The number behind the letters, or a coefficient 1 written.
    s[k] = p.digits.empty() ? sign + "1" + p.rest : sign + p.rest + p.digits;
    // The value is unchanged, only its form: 9a⁴ is written as a⁴9 here and as 9aaaa below, while
    // a² becomes 1a² and aa.
    values.push_back(Joined(s));
    std::string spelled;  // a² as aa
    for (const auto& [letter, exponent] : LetterExponents(p.rest)) {
      spelled += std::string(static_cast<std::size_t>(exponent), letter);
    }
    // Where all exponents are 1, as in 12ab, this spelling is the right line itself. Measure
    // accepts that too, as it only refuses Other.
    s[k] = sign + p.digits + spelled;
    values.push_back(Joined(s));
  }
  return values;
}

// Every typical mistake, alone and in pairs, made by hand from the right answer.
LineMistakes MadeMistakes(const SheetLine& line, bool binomial) {
  // A binomial's answer must have three summands in the order first square, double product, second
  // square, because the indexes 0, 1 and 2 below rely on it. A monomial has just the one square.
  LineMistakes made;
  const std::vector<std::string> right = SummandTexts(line.expected.chars);
  const std::vector<std::string> terms = TaskTerms(line);
  std::vector<Edit> edits;
  SquareEdits(terms[0], right[0], 0, edits);
  if (binomial) {
    ProductEdits(terms, right[1], edits);
    SquareEdits(terms[1], right[2], 2, edits);
    // Only the last summand is left out under this name; a missing middle one is already made in
    // ProductEdits as the missing double product. The extra summand has index 3, one past the end,
    // which makes Apply append it.
    edits.push_back({Mistake::SummandMissing, 2, Piece::Whole, ""});
    edits.push_back({Mistake::SummandExtra, 3, Piece::Whole, "+1"});
  }
  // Starts from a fresh copy of the right answer on each call, so edits of one line never carry
  // over into the next.
  const auto typed = [&](std::initializer_list<const Edit*> applied) {
    std::vector<std::string> s = right;
    for (const Edit* e : applied) Apply(*e, s);
    return Joined(s);
  };
  for (const Edit& e : edits) made.singles.push_back({{e.mistake}, typed({&e})});
  // Two mistakes: in two summands, or in two pieces of one.
  for (std::size_t i = 0; i < edits.size(); ++i) {
    for (std::size_t j = i + 1; j < edits.size(); ++j) {
      const Edit& a = edits[i];
      const Edit& b = edits[j];
      const bool apart = a.part != b.part;
      // Sign and coefficient of one summand can both be wrong, but two changes of the same piece
      // would overwrite each other, and a summand left out has no pieces to change.
      const bool piecesApart = a.part == b.part && a.piece != b.piece && a.piece != Piece::Whole &&
                               b.piece != Piece::Whole;
      // The same mistake in both squares, such as two coefficients not squared, is one kind and
      // not a pair, so it is passed over.
      if (a.mistake == b.mistake || (!apart && !piecesApart)) continue;
      made.pairs.push_back({{a.mistake, b.mistake}, typed({&a, &b})});
    }
  }
  // The whole line at once.
  std::vector<std::string> doubled;
  // Doubles each term and keeps its sign: 2a+5b becomes 4a+10b. This line and the copied task
  // replace the whole answer, so they are made as singles and never combined with another mistake.
  for (const std::string& t : terms) {
    const SummandParts p = Parts(t);
    doubled.push_back(std::string(1, p.sign) + Digits(2 * p.Coefficient(), p.rest) + p.rest);
  }
  made.singles.push_back({{Mistake::SquaredAsDoubled}, Joined(doubled)});
  made.singles.push_back({{Mistake::TaskCopied}, Joined(terms)});
  made.rightValues = RightValues(right);
  return made;
}

// How often the diagnosis names what was made.
struct Rate {
  int named = 0;
  int lines = 0;
  // No lines count as 100 percent, which avoids a division by zero but also lets an empty
  // measurement pass. The minimum number of pairs at the end of the test guards against that.
  double Percent() const { return lines == 0 ? 100.0 : 100.0 * named / lines; }
};

// A single mistake must be the only one named, so a second one beside it counts as a miss. For a
// pair both must be named, in either order.
bool Names(const Diagnosis& d, const std::vector<Mistake>& mistakes) {
  if (mistakes.size() == 1) return d.first == mistakes[0] && d.second == Mistake::None;
  return (d.first == mistakes[0] && d.second == mistakes[1]) ||
         (d.first == mistakes[1] && d.second == mistakes[0]);
}

// `singles` and `byPair` gain an entry only when a line is counted, so their sizes tell which
// kinds occurred.
struct Rates {
  std::map<Mistake, Rate> singles;
  Rate pairs;
  std::map<std::pair<Mistake, Mistake>, Rate> byPair;
  Rate rightValues;  // not "other"
};

void Count(Rate& rate, bool named) {
  ++rate.lines;
  if (named) ++rate.named;
}

void Measure(const SheetLine& line, char level, bool withPairs, Rates& rates) {
  // Areas 1 and 2 have monomials, those from 3 on binomials; the comparison works on the digit
  // characters.
  const LineMistakes made = MadeMistakes(line, level >= '3');
  for (const Made& m : made.singles) {
    const Diagnosis d = Diagnose(line.task, line.expected, MakeTermText(m.typed), level);
    // Such a line is left out of the total as well, so it neither raises nor lowers the rate.
    if (d.first == Mistake::None) continue;  // the mistake made a right line
    Count(rates.singles[m.mistakes[0]], Names(d, m.mistakes));
  }
  for (const std::string& typed : made.rightValues) {
    const Diagnosis d = Diagnose(line.task, line.expected, MakeTermText(typed), level);
    // None passes as well as the mistake for another form, because some of these lines equal the
    // right answer.
    Count(rates.rightValues, d.first != Mistake::Other);
  }
  if (!withPairs) return;
  for (const Made& m : made.pairs) {
    const Diagnosis d = Diagnose(line.task, line.expected, MakeTermText(m.typed), level);
    if (d.first == Mistake::None) continue;
    const bool named = Names(d, m.mistakes);
    Count(rates.pairs, named);
    // Smaller kind first, so that a pair is counted under one key in whichever order it was made.
    Count(rates.byPair[{std::min(m.mistakes[0], m.mistakes[1]),
                        std::max(m.mistakes[0], m.mistakes[1])}],
          named);
  }
}

// The share of its lines each kind must be named in. A monomial copied from the
// task is often exactly one of the older mistakes (x³ for (x³)², 7 for 7²), and
// that older name is kept, so the copies come out lower.
double Required(Mistake m) {
  // The limits hang on the order of the enum: kinds before DoubleProductCoefficient need 99
  // percent, it and the later ones 90. Some made lines fit two names: in (2a+5b)² forgetting the 2
  // gives 2·5 = 10, which is also half of 20, so the line is named as a missing factor 2 and
  // counts as a miss for the wrong coefficient.
  if (m == Mistake::TaskCopied) return 85.0;
  return m >= Mistake::DoubleProductCoefficient ? 90.0 : 99.0;
}

// Generated lines of every area: each mistake alone, every two in one line, and
// right values in other forms. Prints the rates.
TEST(Diagnosis, RightAnswersAreNoMistakeAndMadeMistakesAreNamed) {
  Rates rates;
  for (char level = '1'; level <= '7'; ++level) {
    RandomGenerator random;
    // Each area gets its own generator and seed, so its lines stay the same whatever happens in
    // the other areas.
    random.Seed(static_cast<uint64_t>(level) * 7919);
    for (int sheet = 0; sheet < 150; ++sheet) {
      ExerciseSheet lines;
      MakeSheet(level, kSheetLines, random, lines);
      for (const SheetLine& line : lines.lines) {
        SCOPED_TRACE(std::string("area ") + level + ", " + test::Notation(line.task) + " = " +
                     test::Notation(line.expected));
        // Stops at once if the right answer is not accepted, since the made mistakes all start
        // from it.
        ASSERT_EQ(Diagnose(line.task, line.expected, line.expected, level).first, Mistake::None);
        // Pairs grow with the square of the number of edits, so only the first 40 of the 150
        // sheets measure them.
        Measure(line, level, sheet < 40, rates);
      }
    }
  }
  std::cout << "mistake                               lines   named\n";
  for (const auto& [mistake, rate] : rates.singles) {
    // The copy into a std::string gives printf the terminated text that %s needs.
    std::printf("%-36s %6d %6.2f %%\n", std::string(MistakeCode(mistake)).c_str(), rate.lines,
                rate.Percent());
    // A failed expectation does not end the test, so the table is printed to its end even when one
    // kind falls short.
    EXPECT_GE(rate.Percent(), Required(mistake)) << MistakeCode(mistake);
  }
  std::printf("%-36s %6d %6.2f %%\n", "two in one line (both named)", rates.pairs.lines,
              rates.pairs.Percent());
  std::printf("%-36s %6d %6.2f %%\n", "right value (not other)", rates.rightValues.lines,
              rates.rightValues.Percent());
  // For information only: single pairs below 90 percent are listed but do not fail the test, which
  // judges the pairs as a whole.
  for (const auto& [pair, rate] : rates.byPair) {
    if (rate.Percent() < 90.0) {
      std::printf("  fewer: %s+%s %d %.1f %%\n", std::string(MistakeCode(pair.first)).c_str(),
                  std::string(MistakeCode(pair.second)).c_str(), rate.lines, rate.Percent());
    }
  }
  // Each kind below Other must have been measured, apart from None and the right value in another
  // form, which are not made as single mistakes; hence the - 2. A new kind without an edit that
  // makes it fails here.
  EXPECT_EQ(rates.singles.size(), static_cast<std::size_t>(Mistake::Other) - 2);
  EXPECT_GE(rates.pairs.Percent(), 90.0);
  // No tolerance: a right value in another form must never end as Other.
  EXPECT_EQ(rates.rightValues.named, rates.rightValues.lines);
  // Makes sure that the rate for pairs rests on a large number of lines.
  EXPECT_GT(rates.pairs.lines, 20000);
}

}  // namespace
}  // namespace kv
