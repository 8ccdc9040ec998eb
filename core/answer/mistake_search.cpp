// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "answer/mistake_search.h"

#include <bit>
#include <map>

namespace kv {
namespace {

constexpr int kMostMistakes = 2;

// A task's coefficients are digits; beyond this a line is no typical mistake (and
// 2·a²·b² stays far inside 64 bits).
constexpr int64_t kLargestTaskCoefficient = 1'000;
// Past this many summands a line is no square with one summand too many.
constexpr std::size_t kMostTypedSummands = kParts + 1;

int64_t Abs(int64_t v) {
  return v < 0 ? -v : v;
}

// A part left out or a summand too many: what a line shows when one of its
// summands is read as no part at all.
constexpr uint32_t kStructural =
    Bit(Mistake::MissingDoubleProduct) | Bit(Mistake::SummandMissing) | Bit(Mistake::SummandExtra);

// Fewer mistakes first, then fewer summands read as no part; among as many, the
// one whose first differing mistake comes earlier in the order of the mistakes.
bool Better(uint32_t a, uint32_t b) {
  const int ca = std::popcount(a);
  const int cb = std::popcount(b);
  if (ca != cb) return ca < cb;
  const int sa = std::popcount(a & kStructural);
  const int sb = std::popcount(b & kStructural);
  if (sa != sb) return sa < sb;
  const uint32_t differing = a ^ b;
  if (differing == 0) return false;
  return (a & (differing & (~differing + 1))) != 0;
}

// The best mistakes that give each value.
template <typename Value>
class Readings {
 public:
  void Add(const Value& value, uint32_t mistakes) {
    if (std::popcount(mistakes) > kMostMistakes) return;
    const auto [at, added] = best_.try_emplace(value, mistakes);
    if (!added && Better(mistakes, at->second)) at->second = mistakes;
  }
  std::optional<uint32_t> Find(const Value& value) const {
    const auto at = best_.find(value);
    if (at == best_.end()) return std::nullopt;
    return at->second;
  }
  const std::map<Value, uint32_t>& All() const { return best_; }

 private:
  std::map<Value, uint32_t> best_;
};

using Coefficients = Readings<int64_t>;
using Letters = Readings<LetterPowers>;

// A part's readings, its coefficient and its letters apart: their mistakes never
// overlap, so the best reading of a summand is the best of each joined.
struct PartReadings {
  Coefficients coefficients;
  Letters letters;
  std::optional<uint32_t> Find(const Monomial& m) const {
    const std::optional<uint32_t> c = coefficients.Find(m.coefficient);
    const std::optional<uint32_t> e = letters.Find(m.exponents);
    if (!c || !e || std::popcount(*c | *e) > kMostMistakes) return std::nullopt;
    return *c | *e;
  }
};

void AddNegated(Coefficients& coefficients, Mistake sign) {
  const auto all = coefficients.All();
  for (const auto& [value, mistakes] : all) coefficients.Add(-value, mistakes | Bit(sign));
}

// Each letter of a square's exponents right or turned by one of the wrong rules.
Letters SquareExponents(const LetterPowers& base) {
  struct Rule {
    Mistake mistake;
    int (*turn)(int);
  };
  static constexpr std::array<Rule, 4> kRules = {
      Rule{Mistake::None, [](int e) { return 2 * e; }},
      Rule{Mistake::ExponentNotDoubled, [](int e) { return e; }},
      Rule{Mistake::ExponentAdded, [](int e) { return e + 2; }},
      Rule{Mistake::ExponentMultiplied, [](int e) { return e * e; }},
  };
  std::vector<std::size_t> used;
  for (std::size_t i = 0; i < base.size(); ++i) {
    if (base[i] != 0) used.push_back(i);
  }
  Letters letters;
  std::size_t mixes = 1;
  for (std::size_t k = 0; k < used.size(); ++k) mixes *= kRules.size();
  for (std::size_t mix = 0; mix < mixes; ++mix) {
    LetterPowers exponents{};
    uint32_t mistakes = 0;
    std::size_t rest = mix;
    for (const std::size_t letter : used) {
      const Rule& rule = kRules[rest % kRules.size()];
      rest /= kRules.size();
      exponents[letter] = rule.turn(base[letter]);
      if (rule.mistake != Mistake::None) mistakes |= Bit(rule.mistake);
    }
    letters.Add(exponents, mistakes);
  }
  return letters;
}

PartReadings SquareReadings(const Monomial& base) {
  const int64_t c = base.coefficient;
  Coefficients coefficients;
  coefficients.Add(c * c, 0);
  for (const int64_t wrong : {c, Abs(c)})
    coefficients.Add(wrong, Bit(Mistake::CoefficientNotSquared));
  for (const int64_t wrong : {2 * c, 2 * Abs(c)}) {
    coefficients.Add(wrong, Bit(Mistake::CoefficientDoubled));
  }
  AddNegated(coefficients, Mistake::NegativeSquare);
  return {coefficients, SquareExponents(base.exponents)};
}

int64_t SignOf(int64_t v) {
  return v < 0 ? -1 : 1;
}

// 4ab for 2ab; the sum of the coefficients for their product; one of them
// forgotten; both squared. Each also without the factor 2, and with either sign.
Coefficients ProductCoefficients(int64_t ca, int64_t cb) {
  const int64_t product = 2 * ca * cb;
  const int64_t sign = SignOf(product);
  const int64_t aa = Abs(ca);
  const int64_t bb = Abs(cb);
  Coefficients coefficients;
  coefficients.Add(product, 0);
  coefficients.Add(product / 2, Bit(Mistake::MissingFactorTwo));
  const int64_t wrongs[] = {2 * product,
                            2 * (ca + cb),
                            sign * 2 * (aa + bb),
                            2 * ca,
                            2 * cb,
                            sign * 2 * aa,
                            sign * 2 * bb,
                            2 * aa * aa * bb * bb,
                            sign * 2 * aa * aa * bb * bb};
  for (const int64_t wrong : wrongs) {
    coefficients.Add(wrong, Bit(Mistake::DoubleProductCoefficient));
    if (wrong % 2 == 0) {
      coefficients.Add(wrong / 2,
                       Bit(Mistake::DoubleProductCoefficient) | Bit(Mistake::MissingFactorTwo));
    }
  }
  AddNegated(coefficients, Mistake::DoubleProductSign);
  return coefficients;
}

// Its exponents doubled, a letter left out, and for a letter in both terms the
// exponents multiplied instead of added.
Letters ProductLetters(const LetterPowers& a, const LetterPowers& b) {
  LetterPowers right{};
  LetterPowers doubled{};
  LetterPowers multiplied{};
  bool shared = false;
  for (std::size_t i = 0; i < right.size(); ++i) {
    right[i] = a[i] + b[i];
    doubled[i] = 2 * right[i];
    multiplied[i] = a[i] != 0 && b[i] != 0 ? a[i] * b[i] : right[i];
    shared = shared || (a[i] != 0 && b[i] != 0);
  }
  Letters letters;
  letters.Add(right, 0);
  if (shared) letters.Add(multiplied, Bit(Mistake::DoubleProductExponentsMultiplied));
  letters.Add(doubled, Bit(Mistake::DoubleProductLetters));
  for (std::size_t i = 0; i < right.size(); ++i) {
    if (right[i] == 0) continue;
    LetterPowers dropped = right;
    dropped[i] = 0;
    letters.Add(dropped, Bit(Mistake::DoubleProductLetters));
  }
  return letters;
}

PartReadings ProductReadings(const Monomial& a, const Monomial& b) {
  return {ProductCoefficients(a.coefficient, b.coefficient),
          ProductLetters(a.exponents, b.exponents)};
}

Finding WithMistakes(Finding finding, uint32_t mistakes) {
  for (unsigned m = 0; m < static_cast<unsigned>(Mistake::Other); ++m) {
    if ((mistakes & (1U << m)) != 0) finding.mistakes.push_back(static_cast<Mistake>(m));
  }
  return finding;
}

// The best reading found so far and its mistakes.
struct Best {
  std::optional<Finding> finding;
  uint32_t mistakes = 0;
  void Offer(const Finding& candidate, uint32_t candidateMistakes) {
    if (candidateMistakes == 0 || std::popcount(candidateMistakes) > kMostMistakes) return;
    if (finding && !Better(candidateMistakes, mistakes)) return;
    finding = WithMistakes(candidate, candidateMistakes);
    mistakes = candidateMistakes;
  }
};

Monomial Times(Monomial m, int64_t factor) {
  m.coefficient *= factor;
  return m;
}

// The whole line read at once: the task written off, or each term doubled.
void OfferWholeLine(const SquaredTerms& terms, const Summands& typed, Best& best) {
  Finding finding;
  finding.typed = typed;
  const auto offer = [&](Summands reading, Mistake mistake) {
    if (SameSummands(std::move(reading), typed)) best.Offer(finding, Bit(mistake));
  };
  if (terms.second) {
    offer({terms.first, *terms.second}, Mistake::TaskCopied);
    offer({Times(terms.first, 2), Times(*terms.second, 2)}, Mistake::SquaredAsDoubled);
    return;
  }
  const Monomial& m = terms.first;
  const int64_t flip = SignOf(m.coefficient);
  for (const Monomial& copy : {m, Times(m, flip)}) offer({copy}, Mistake::TaskCopied);
  for (const Monomial& twice : {Times(m, 2), Times(m, 2 * flip)}) {
    offer({twice}, Mistake::SquaredAsDoubled);
  }
}

// Every placing of the typed summands on the parts of a binomial's square, one
// summand at most on each part and one left over as extra.
void OfferPlacings(const std::array<PartReadings, kParts>& parts, const Summands& typed,
                   Best& best) {
  if (typed.size() > kMostTypedSummands) return;
  constexpr std::size_t kExtra = kParts;
  std::size_t placings = 1;
  for (std::size_t k = 0; k < typed.size(); ++k) placings *= kParts + 1;
  for (std::size_t placing = 0; placing < placings; ++placing) {
    Finding finding;
    finding.typed = typed;
    uint32_t mistakes = 0;
    std::array<bool, kParts + 1> taken{};
    std::size_t rest = placing;
    bool fits = true;
    for (std::size_t k = 0; k < typed.size() && fits; ++k) {
      const std::size_t place = rest % (kParts + 1);
      rest /= kParts + 1;
      fits = !taken[place];
      taken[place] = true;
      if (!fits) break;
      if (place == kExtra) {
        finding.extra = typed[k];
        mistakes |= Bit(Mistake::SummandExtra);
        continue;
      }
      const std::optional<uint32_t> shown = parts[place].Find(typed[k]);
      fits = shown.has_value();
      if (!fits) break;
      finding.places[place] = {typed[k], *shown};
      mistakes |= *shown;
    }
    if (!fits) continue;
    if (!taken[static_cast<std::size_t>(Part::FirstSquare)] ||
        !taken[static_cast<std::size_t>(Part::SecondSquare)]) {
      mistakes |= Bit(Mistake::SummandMissing);
    }
    if (!taken[static_cast<std::size_t>(Part::DoubleProduct)]) {
      mistakes |= Bit(Mistake::MissingDoubleProduct);
    }
    best.Offer(finding, mistakes);
  }
}

void OfferMonomial(const Monomial& base, const Summands& typed, Best& best) {
  if (typed.size() != 1) return;
  const std::optional<uint32_t> shown = SquareReadings(base).Find(typed.front());
  if (!shown) return;
  Finding finding;
  finding.typed = typed;
  finding.places[static_cast<std::size_t>(Part::FirstSquare)] = {typed.front(), *shown};
  best.Offer(finding, *shown);
}

bool WithinReach(const Monomial& m) {
  return Abs(m.coefficient) <= kLargestTaskCoefficient &&
         std::all_of(m.exponents.begin(), m.exponents.end(), [](int e) { return e < 100; });
}

}  // namespace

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

std::optional<Finding> FindMistakes(const SquaredTerms& terms, const Summands& typed) {
  if (!WithinReach(terms.first) || (terms.second && !WithinReach(*terms.second))) {
    return std::nullopt;
  }
  Best best;
  OfferWholeLine(terms, typed, best);
  if (terms.second) {
    const std::array<PartReadings, kParts> parts = {SquareReadings(terms.first),
                                                    ProductReadings(terms.first, *terms.second),
                                                    SquareReadings(*terms.second)};
    OfferPlacings(parts, typed, best);
  } else {
    OfferMonomial(terms.first, typed, best);
  }
  return best.finding;
}

}  // namespace kv
