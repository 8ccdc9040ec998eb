// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "answer/judge.h"

#include <array>
#include <string>

#include "answer/judge_status.h"
#include "answer/normalise.h"
#include "answer/term_chars.h"
#include "term/answer_length.h"

namespace kv {
namespace {

using Summands = std::array<TermText, 3>;

// The orders in which the three expected summands (square, double product,
// square) may be typed, in the order the judge tries them. An order is admitted
// when the double product does not stand first.
struct SummandOrder {
  std::array<int, 3> pick;
  bool admitted;
};

constexpr std::array<SummandOrder, 6> kSummandOrders = {{
    {{0, 1, 2}, true},
    {{0, 2, 1}, true},
    {{1, 0, 2}, false},
    {{1, 2, 0}, false},
    {{2, 0, 1}, true},
    {{2, 1, 0}, true},
}};

bool IsUntypedLine(const TermText& line) {
  return line.chars == std::string(kAnswerLength, ' ');
}

// The line equals the expected answer, with or without a leading "+".
bool IsExactCopy(const TermText& line, const TermText& expected) {
  const std::string& l = line.chars;
  const std::string& e = expected.chars;
  if (l == e) return true;
  return l.size() == e.size() + 1 && l[0] == '+' && l.compare(1, std::string::npos, e) == 0;
}

bool MatchesInOrder(const Summands& typed, const Summands& expected, const SummandOrder& order) {
  for (std::size_t k = 0; k < 3; ++k) {
    if (typed[k] != expected[static_cast<std::size_t>(order.pick[k])]) return false;
  }
  return true;
}

// Tries every order, the summands as typed first and then with their letters
// sorted; the first match decides. Letters typed out of order are never
// accepted, whatever the order of the summands.
void JudgeBinomialOrders(const Summands& asTyped, const Summands& sorted, const Summands& expected,
                         Verdict& verdict) {
  for (const SummandOrder& order : kSummandOrders) {
    if (MatchesInOrder(asTyped, expected, order)) {
      verdict.lineCorrect = true;
      verdict.status = order.admitted ? JudgeStatus::Accepted : JudgeStatus::NotOrdered;
      return;
    }
    if (MatchesInOrder(sorted, expected, order)) {
      verdict.status = JudgeStatus::NotOrdered;
      return;
    }
  }
}

std::array<TermText, 6> OrderedCandidates(const Summands& expected) {
  std::array<TermText, 6> candidates;
  for (std::size_t i = 0; i < kSummandOrders.size(); ++i) {
    for (int pick : kSummandOrders[i].pick) {
      Append(candidates[i], expected[static_cast<std::size_t>(pick)]);
    }
  }
  return candidates;
}

// The whole text as one summand with sorted letters, led by a sign: "+" goes in
// front unless the summand begins with a sign (with any sign when anySignLeads,
// otherwise only with "+").
TermText SignedSortedSummand(const TermText& text, bool anySignLeads) {
  TermText summand = text;
  NormaliseSummand(summand, true);
  const uint8_t first = CharAt(summand, 1);
  const bool hasSign = anySignLeads ? IsSignChar(first) : first == '+';
  if (hasSign) return summand;
  TermText withPlus = MakeTermText("+");
  Append(withPlus, summand);
  return withPlus;
}

}  // namespace

Verdict Judge(const TermText& typed, const TermText& expected, char level) {
  Verdict verdict;
  if (IsUntypedLine(typed)) {
    verdict.untyped = true;
    verdict.marked = true;
    verdict.compactedLine = typed;
    return verdict;
  }

  verdict.compactedLine = typed;
  RemoveBlanks(verdict.compactedLine);
  const TermText& line = verdict.compactedLine;
  verdict.lineCorrect = IsExactCopy(line, expected);

  if (IsMonomialArea(level)) {
    if (verdict.lineCorrect) {
      verdict.status = JudgeStatus::Accepted;
      return verdict;
    }
    const TermText typedSummand = SignedSortedSummand(line, true);
    const TermText expectedSummand = SignedSortedSummand(expected, false);
    verdict.status =
        typedSummand == expectedSummand ? JudgeStatus::NotOrdered : JudgeStatus::NotAccepted;
    verdict.marked = true;
    verdict.markedLine = MatchedPrefix(line, std::span(&expectedSummand, 1));
    return verdict;
  }

  // A monomial line is one summand and never fails to split; a binomial answer
  // may, and the verdict tells so even for an exact copy.
  const SummandSplit expectedSplit = SplitSummands(expected, level, true);
  verdict.expectedSplitFailed = expectedSplit.failed;
  if (verdict.lineCorrect) {
    verdict.status = JudgeStatus::Accepted;
    return verdict;
  }
  if (!expectedSplit.failed) {
    JudgeBinomialOrders(SplitSummands(line, level, false).summands,
                        SplitSummands(line, level, true).summands, expectedSplit.summands, verdict);
  }
  if (!verdict.lineCorrect || verdict.status == JudgeStatus::NotOrdered) {
    const std::array<TermText, 6> candidates = OrderedCandidates(expectedSplit.summands);
    verdict.marked = true;
    verdict.markedLine = MatchedPrefix(line, candidates);
  }
  return verdict;
}

}  // namespace kv
