#include "answer/judge.h"

#include <array>
#include <string>

#include "answer/judge_status.h"
#include "answer/normalise.h"
#include "answer/term_chars.h"
#include "app/program_state.h"
#include "ui/colour_scheme.h"

namespace kv {
namespace {

// The editor keeps the answer at this length, padded with blanks.
constexpr std::size_t kAnswerPositions = 22;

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
  return line.chars == std::string(kAnswerPositions, ' ');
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

void SetVerdict(ProgramState& state, const ScreenMetrics& metrics, JudgeStatus status) {
  state.judgeStatus = status;
  switch (status) {
    case JudgeStatus::Accepted:
      state.verdictColour = ColourScheme::Yellow(state, metrics);
      break;
    case JudgeStatus::NotOrdered:
      state.verdictColour = ColourScheme::Green(state, metrics);
      break;
    default:
      state.verdictColour = ColourScheme::LightRed(state, metrics);
      break;
  }
}

// Tries every order, the summands as typed first and then with their letters
// sorted; the first match decides. Letters typed out of order are never
// accepted, whatever the order of the summands.
void JudgeBinomialOrders(ProgramState& state, const ScreenMetrics& metrics, const Summands& asTyped,
                         const Summands& sorted, const Summands& expected, bool& lineCorrect) {
  for (const SummandOrder& order : kSummandOrders) {
    if (MatchesInOrder(asTyped, expected, order)) {
      lineCorrect = true;
      SetVerdict(state, metrics, order.admitted ? JudgeStatus::Accepted : JudgeStatus::NotOrdered);
      return;
    }
    if (MatchesInOrder(sorted, expected, order)) {
      SetVerdict(state, metrics, JudgeStatus::NotOrdered);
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

void JudgeAnswer(ProgramState& state, const ScreenMetrics& metrics, bool& lineCorrect,
                 TermText& markedLine) {
  SetVerdict(state, metrics, JudgeStatus::Accepted);

  if (IsUntypedLine(state.inputLine)) {
    lineCorrect = false;
    SetVerdict(state, metrics, JudgeStatus::NotAccepted);
    markedLine = {};
    return;
  }

  RemoveBlanks(state.inputLine);
  state.expectedAnswer = Line(state.sheet, state.currentLine).expected;
  lineCorrect = IsExactCopy(state.inputLine, state.expectedAnswer);

  // The split of the expected answer comes last, so splitFailed tells about it.
  Summands sorted, asTyped, expected;
  SplitSummands(state, state.inputLine, sorted[0], sorted[1], sorted[2], true);
  SplitSummands(state, state.inputLine, asTyped[0], asTyped[1], asTyped[2], false);
  SplitSummands(state, state.expectedAnswer, expected[0], expected[1], expected[2], true);

  if (IsMonomialArea(state.level)) {
    if (lineCorrect) return;
    const TermText typedSummand = SignedSortedSummand(state.inputLine, true);
    const TermText expectedSummand = SignedSortedSummand(state.expectedAnswer, false);
    SetVerdict(
        state, metrics,
        typedSummand == expectedSummand ? JudgeStatus::NotOrdered : JudgeStatus::NotAccepted);
    markedLine = MatchedPrefix(state.inputLine, std::span(&expectedSummand, 1));
    return;
  }

  if (lineCorrect) return;
  SetVerdict(state, metrics, JudgeStatus::NotAccepted);
  if (!state.splitFailed)
    JudgeBinomialOrders(state, metrics, asTyped, sorted, expected, lineCorrect);

  if (!lineCorrect || state.judgeStatus == JudgeStatus::NotOrdered) {
    const std::array<TermText, 6> candidates = OrderedCandidates(expected);
    markedLine = MatchedPrefix(state.inputLine, candidates);
  }
}

}  // namespace kv
