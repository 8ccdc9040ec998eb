// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "answer/diagnosis.h"

#include "answer/judge.h"
#include "answer/mistake_explanation.h"
#include "answer/mistake_search.h"
#include "answer/mistake_texts.h"
#include "answer/term_value.h"

namespace kv {
namespace {

// The terms of a task, (-3a²+b)² or 7²: one for a monomial, two for a binomial.
std::optional<SquaredTerms> ReadTaskTerms(const TermText& task, bool binomial) {
  // The task must end in the one-byte code of the exponent 2. The size test keeps back() off an
  // empty text and leaves at least one character once the exponent is cut: 7² leaves 7.
  std::string_view t = task.chars;
  if (t.size() < 2 || static_cast<uint8_t>(t.back()) != ExponentCode(2)) return std::nullopt;
  t.remove_suffix(1);
  if (t.front() == '(') {
    // An opening bracket needs its closing partner and at least one character between the two, so
    // "()" is refused before the summands are read.
    if (t.size() < 3 || t.back() != ')') return std::nullopt;
    t = t.substr(1, t.size() - 2);
  }
  const auto terms = ReadSummands(t);
  // The number of summands must fit the training area, so a binomial task in a monomial area, or
  // the reverse, gives no terms.
  if (!terms || terms->size() != (binomial ? 2U : 1U)) return std::nullopt;
  SquaredTerms squared{terms->front(), std::nullopt};
  if (binomial) squared.second = (*terms)[1];
  return squared;
}

// The summands the task itself demands: for (2a+5b)² these are 4a², 20ab and 25b², for a monomial
// its square alone. Diagnose compares them with the expected answer.
Summands RightSquare(const SquaredTerms& terms) {
  if (!terms.second) return {Square(terms.first)};
  return {Square(terms.first), DoubleProduct(terms.first, *terms.second), Square(*terms.second)};
}

Diagnosis Alone(Mistake mistake, std::string explanation) {
  return Diagnosis{mistake, Mistake::None, std::move(explanation)};
}

}  // namespace

// The checks run from cheap to specific: the judge's verdict, readability, equal value, and only
// then the search for mistakes. Each early return relies on the ones before it having failed.
Diagnosis Diagnose(const TermText& task, const TermText& expected, const TermText& typed,
                   char level) {
  const Verdict verdict = Judge(typed, expected, level);
  if (verdict.lineCorrect || verdict.status == JudgeStatus::NotOrdered) return {};
  const bool binomial = level >= '3';
  const auto terms = ReadTaskTerms(task, binomial);
  const auto right = ReadSummands(expected.chars);
  // An untyped line is still 22 blanks here, so it is not parsed but handled like an unreadable
  // one.
  const auto line = verdict.untyped ? std::nullopt : ReadSummands(verdict.compactedLine.chars);
  const std::string generic(TextOf(Mistake::Other).head);
  // Without the task's terms no formula can be filled in, so the bare head of the text for Other
  // has to do.
  if (!right || !terms) return Alone(Mistake::Other, generic);
  // A right value in any readable form is a matter of form alone.
  if (line && ValueOf(*line) == ValueOf(*right)) {
    return Alone(Mistake::RightValueOtherForm,
                 ExplainedAlone(*terms, Mistake::RightValueOtherForm));
  }
  // The expected answer is the square of the task: anything else is not ours to judge.
  if (!line || !SameSummands(RightSquare(*terms), *right)) {
    return Alone(Mistake::Other, ExplainedAlone(*terms, Mistake::Other));
  }
  const std::optional<Finding> finding = FindMistakes(*terms, *line);
  if (!finding) return Alone(Mistake::Other, ExplainedAlone(*terms, Mistake::Other));
  Diagnosis d;
  // front() needs at least one entry in the finding. A second mistake stays None when only one was
  // found.
  d.first = finding->mistakes.front();
  if (finding->mistakes.size() > 1) d.second = finding->mistakes[1];
  d.explanation = Explained(*terms, *finding);
  return d;
}

std::string_view MistakeCode(Mistake mistake) {
  return TextOf(mistake).code;
}

std::optional<Mistake> MistakeFromCode(std::string_view code) {
  const MistakeText* text = TextOfCode(code);
  if (text == nullptr) return std::nullopt;
  return text->mistake;
}

std::string MistakesCode(Mistake first, Mistake second) {
  std::string code(MistakeCode(first));
  if (second != Mistake::None) code += "+" + std::string(MistakeCode(second));
  return code;
}

// Splits at the first '+' only, so whatever follows it is looked up as one code.
std::pair<Mistake, Mistake> MistakesFromCode(std::string_view code) {
  if (code.empty()) return {Mistake::None, Mistake::None};
  const std::size_t plus = code.find('+');
  const auto part = [](std::string_view text) {
    const std::optional<Mistake> m = MistakeFromCode(text);
    // In a text that is not empty, a part that reads as None becomes Other, so a recorded mistake
    // never comes back as a right line.
    return m && *m != Mistake::None ? *m : Mistake::Other;
  };
  if (plus == std::string_view::npos) return {part(code), Mistake::None};
  return {part(code.substr(0, plus)), part(code.substr(plus + 1))};
}

std::string_view MistakeName(Mistake mistake) {
  return TextOf(mistake).name;
}

std::string_view MistakeExplanation(Mistake mistake) {
  return TextOf(mistake).explanation;
}

}  // namespace kv
