// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "answer/mistake_explanation.h"

#include <algorithm>

#include "answer/mistake_texts.h"
#include "text/utf8.h"

namespace kv {
namespace {

// The part after the head: what is right, then what was typed instead.
struct Detail {
  std::string right;    // "(3a)² = 9a²"
  std::string instead;  // ", nicht 3a²"; may be empty
  // Explained compares two details to see whether both mistakes concern the same summand with the
  // same correction.
  friend bool operator==(const Detail&, const Detail&) = default;
};

std::string Instead(const std::string& typed) {
  return ", nicht " + typed;
}

// Drops the letters, so that 20ab becomes 20 and a wrong number can be shown without them.
Monomial CoefficientOnly(const Monomial& m) {
  return Monomial{m.coefficient, {}};
}

std::string ProductFormula(const Monomial& a, const Monomial& b) {
  return "2·" + WrittenFactor(a) + "·" + WrittenFactor(b);
}

// (a+b)² = a²+2ab+b², with the sign of the task's double product.
std::string BinomialFormula(const SquaredTerms& terms) {
  // The sign comes from the product, not from the second term: (-3a+b)² has -6ab and gets the
  // minus formula, while (-a-b)² has +2ab and gets the plus formula.
  const bool minus = DoubleProduct(terms.first, *terms.second).coefficient < 0;
  return minus ? "(a-b)² = a²-2ab+b²" : "(a+b)² = a²+2ab+b²";
}

// True for a coefficient of 1 with exactly one exponent of 1 and all others 0: d passes, but 3d,
// d² and ab do not.
bool PlainLetter(const Monomial& m) {
  return m.coefficient == 1 &&
         std::count(m.exponents.begin(), m.exponents.end(), 0) ==
             static_cast<std::ptrdiff_t>(m.exponents.size() - 1) &&
         std::find(m.exponents.begin(), m.exponents.end(), 1) != m.exponents.end();
}

// (3a)² = 9a², 7² = 49; a single letter as d·d = d², which says more than d² = d².
std::string SquareFormula(const Monomial& base) {
  const std::string square =
      PlainLetter(base) ? WrittenMonomial(base) + "·" + WrittenMonomial(base) : WrittenSquare(base);
  return square + " = " + WrittenMonomial(Square(base));
}

bool PlainCoefficient(const Monomial& m) {
  return m.coefficient == 1 || m.coefficient == -1;
}

// Needs a second term when the part is the second square. The result refers into `terms` and must
// not outlive it.
const Monomial& BaseOf(const SquaredTerms& terms, Part part) {
  return part == Part::SecondSquare ? *terms.second : terms.first;
}

// A square that was left out has no typed summand, so only the right formula is given and the
// "nicht" part stays empty.
Detail SquareDetail(const SquaredTerms& terms, Part part, const Finding::Place& place) {
  Detail d{SquareFormula(BaseOf(terms, part)), ""};
  if (place.typed) d.instead = Instead(WrittenMonomial(*place.typed));
  return d;
}

// Requires a binomial, since the second term is read unconditionally. Depending on the mistake the
// detail shows only numbers, only letters or the whole product.
Detail ProductDetail(const SquaredTerms& terms, Mistake mistake, const Finding::Place& place) {
  const Monomial& a = terms.first;
  const Monomial& b = *terms.second;
  const Monomial right = DoubleProduct(a, b);
  // With no double product typed there is nothing to contrast, so the full formula stands alone.
  if (!place.typed) return {ProductFormula(a, b) + " = " + WrittenMonomial(right), ""};
  const Monomial& typed = *place.typed;
  switch (mistake) {
    case Mistake::DoubleProductCoefficient:
      // The numbers alone where both terms have one: 2·2·5 = 20, nicht 14.
      if (PlainCoefficient(a) || PlainCoefficient(b)) break;
      return {ProductFormula(CoefficientOnly(a), CoefficientOnly(b)) + " = " +
                  WrittenMonomial(CoefficientOnly(right)),
              Instead(WrittenMonomial(CoefficientOnly(typed)))};
    // Only the letters matter here: k·k⁴ = k⁵, nicht k⁴. The coefficients are left out of both
    // halves.
    case Mistake::DoubleProductExponentsMultiplied:
      return {WrittenLetters(a.exponents) + "·" + WrittenLetters(b.exponents) + " = " +
                  WrittenLetters(right.exponents),
              Instead(WrittenLetters(typed.exponents))};
    default:
      break;
  }
  // Also reached by the break above: for (a+5b)² the number-only form would lack a visible factor
  // for a, so 2·a·5b = 10ab is written in full.
  return {ProductFormula(a, b) + " = " + WrittenMonomial(right), Instead(WrittenMonomial(typed))};
}

// The part whose summand shows the mistake; for a missing square the first
// square left out.
std::optional<Part> PartOf(const Finding& finding, Mistake mistake) {
  // Places are tried in index order and the first match wins. An empty place stands for
  // MissingDoubleProduct at the double product and for SummandMissing at a square; otherwise the
  // place's bit for the mistake decides. No match means the mistake belongs to the line as a
  // whole.
  for (std::size_t k = 0; k < kParts; ++k) {
    const Finding::Place& place = finding.places[k];
    const bool missing = !place.typed && (k == static_cast<std::size_t>(Part::DoubleProduct)
                                              ? mistake == Mistake::MissingDoubleProduct
                                              : mistake == Mistake::SummandMissing);
    if (missing || (place.mistakes & Bit(mistake)) != 0) return static_cast<Part>(k);
  }
  return std::nullopt;
}

// Used for mistakes that no single place shows. An extra summand is quoted itself, a binomial gets
// the general formula in a and b, and a monomial gets its own numbers.
Detail WholeLineDetail(const SquaredTerms& terms, const Finding& finding, Mistake mistake) {
  if (mistake == Mistake::SummandExtra && finding.extra) {
    return {WrittenMonomial(*finding.extra, true), ""};
  }
  if (terms.second) return {BinomialFormula(terms), ""};
  Detail d{SquareFormula(terms.first), ""};
  // Only a line of exactly one summand can be set against the square: (3a²)² typed as 6a² gives
  // (3a²)² = 9a⁴, nicht 6a².
  if (mistake == Mistake::SquaredAsDoubled && finding.typed.size() == 1) {
    d.instead = Instead(WrittenMonomial(finding.typed.front()));
  }
  return d;
}

Detail DetailOf(const SquaredTerms& terms, const Finding& finding, Mistake mistake) {
  const std::optional<Part> part = PartOf(finding, mistake);
  if (!part) return WholeLineDetail(terms, finding, mistake);
  const Finding::Place& place = finding.places[static_cast<std::size_t>(*part)];
  if (*part == Part::DoubleProduct) return ProductDetail(terms, mistake, place);
  return SquareDetail(terms, *part, place);
}

std::string Line(std::string_view head, const Detail& d, bool withInstead) {
  return std::string(head) + ": " + d.right + (withInstead ? d.instead : "");
}

}  // namespace

// Describes at most the first two mistakes of the finding, in the order they are stored there. An
// empty list gives an empty text.
std::string Explained(const SquaredTerms& terms, const Finding& finding) {
  if (finding.mistakes.empty()) return "";
  const Mistake first = finding.mistakes.front();
  const Detail one = DetailOf(terms, finding, first);
  if (finding.mistakes.size() == 1) return Line(TextOf(first).head, one, true);
  const Mistake second = finding.mistakes[1];
  const Detail two = DetailOf(terms, finding, second);
  // Two mistakes in one summand: one sentence.
  if (one == two) {
    // The shared detail is written once behind both heads, joined by "und", instead of repeating
    // the same formula after a semicolon.
    return Line(std::string(TextOf(first).head) + " und " + std::string(TextOf(second).head), one,
                true);
  }
  std::string both =
      Line(TextOf(first).head, one, true) + "; " + Line(TextOf(second).head, two, true);
  // Counted in characters because signs such as ² and · take more than one byte in UTF-8. A text
  // that is too long loses both "nicht" parts but keeps both heads and right formulas.
  if (Utf8CharacterCount(both) <= kLongestExplanation) return both;
  return Line(TextOf(first).head, one, false) + "; " + Line(TextOf(second).head, two, false);
}

// For lines without a finding, so nothing typed is quoted. A right value in another form gets a
// fixed rule about writing order, and any other mistake gets the formula to check against.
std::string ExplainedAlone(const SquaredTerms& terms, Mistake mistake) {
  const std::string_view head = TextOf(mistake).head;
  if (mistake == Mistake::RightValueOtherForm) {
    return std::string(head) + ": Zahl vorn, dann die Buchstaben nach dem Alphabet";
  }
  const std::string formula = terms.second ? BinomialFormula(terms) : SquareFormula(terms.first);
  return std::string(head) + ": Glied für Glied nachrechnen, " + formula;
}

}  // namespace kv
