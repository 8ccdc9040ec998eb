// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Millions of typed lines against generated expected answers of every area: the
// judge must never fail and must keep its promises (tests/judge_invariants.h).
// Under the sanitizers the counts are a tenth, so the run stays short.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "answer/term_chars.h"
#include "exercise/level_mix.h"
#include "exercise/random.h"
#include "support/core/judge_invariants.h"

#if defined(__SANITIZE_ADDRESS__)
#define KVADRUM_JUDGE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define KVADRUM_JUDGE_SANITIZED 1
#endif
#endif

namespace kv {
namespace {

#ifdef KVADRUM_JUDGE_SANITIZED
constexpr int kLinesPerArea = 30'000;
#else
constexpr int kLinesPerArea = 300'000;
#endif
// A new expected answer after this many typed lines.
constexpr int kLinesPerExercise = 8;

// What the pupil can put into the answer: digits, letters, signs, the exponent
// codes of F2 to F9, and blanks.
std::string TypedAlphabet() {
  std::string alphabet = "0123456789abcdefghijklmnopqrstuvwxyz+- ";
  for (int n = 2; n <= 9; ++n) alphabet += static_cast<char>(ExponentCode(n));
  return alphabet;
}

char RandomTypedChar(RandomGenerator& random) {
  static const std::string alphabet = TypedAlphabet();
  return alphabet[static_cast<std::size_t>(random.DrawBelow(static_cast<int>(alphabet.size())))];
}

std::string RandomLine(RandomGenerator& random) {
  std::string line;
  const int length = random.DrawBelow(22);
  for (int i = 0; i < length; ++i) line += RandomTypedChar(random);
  return line;
}

// The summands of a line, each with the sign in front of it.
std::vector<std::string> CutAtSigns(const std::string& line) {
  std::vector<std::string> pieces;
  for (char c : line) {
    if (pieces.empty() || c == '+' || c == '-') pieces.emplace_back();
    pieces.back() += c;
  }
  return pieces;
}

bool IsLetter(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsExponent(char c) {
  return IsExponentCode(static_cast<uint8_t>(c));
}

// Exchanges two neighbouring letter groups (a letter and its exponent code, if
// any), as in 9a^2b^4 -> 9b^4a^2, when the line has such a pair.
void SwapLetterGroups(std::string& line, RandomGenerator& random) {
  std::vector<std::size_t> pairs;  // starts of a group directly followed by another
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!IsLetter(line[i])) continue;
    const std::size_t next = i + 1 < line.size() && IsExponent(line[i + 1]) ? i + 2 : i + 1;
    if (next < line.size() && IsLetter(line[next])) pairs.push_back(i);
  }
  if (pairs.empty()) return;
  const std::size_t first =
      pairs[static_cast<std::size_t>(random.DrawBelow(static_cast<int>(pairs.size())))];
  const std::size_t second =
      first + 1 < line.size() && IsExponent(line[first + 1]) ? first + 2 : first + 1;
  const std::size_t end =
      second + 1 < line.size() && IsExponent(line[second + 1]) ? second + 2 : second + 1;
  line = line.substr(0, first) + line.substr(second, end - second) +
         line.substr(first, second - first) + line.substr(end);
}

// The expected answer as a pupil might get it nearly right: summands reordered,
// letters of a summand swapped, a few characters changed, blanks put in.
std::string NearMiss(const std::string& expected, RandomGenerator& random) {
  std::string line = expected;
  if (random.DrawBelow(2) == 0) {
    std::vector<std::string> pieces = CutAtSigns(line);
    if (!pieces.empty() && pieces[0][0] != '+' && pieces[0][0] != '-') pieces[0].insert(0, "+");
    for (std::size_t i = pieces.size(); i > 1; --i) {
      std::swap(pieces[i - 1],
                pieces[static_cast<std::size_t>(random.DrawBelow(static_cast<int>(i)))]);
    }
    line.clear();
    for (const std::string& piece : pieces) line += piece;
    if (!line.empty() && line[0] == '+' && random.DrawBelow(2) == 0) line.erase(0, 1);
  }
  if (random.DrawBelow(3) == 0) SwapLetterGroups(line, random);
  const int edits = random.DrawBelow(3);
  for (int e = 0; e < edits && !line.empty(); ++e) {
    const std::size_t at =
        static_cast<std::size_t>(random.DrawBelow(static_cast<int>(line.size())));
    switch (random.DrawBelow(3)) {
      case 0:
        line[at] = RandomTypedChar(random);
        break;
      case 1:
        line.erase(at, 1);
        break;
      default:
        line.insert(at, 1, RandomTypedChar(random));
    }
  }
  return line;
}

// Blanks put in anywhere, as long as the line keeps to 22 characters.
std::string WithBlanks(std::string line, RandomGenerator& random) {
  const int blanks = random.DrawBelow(4);
  for (int b = 0; b < blanks && line.size() < 21; ++b) {
    line.insert(static_cast<std::size_t>(random.DrawBelow(static_cast<int>(line.size()) + 1)), 1,
                ' ');
  }
  return line;
}

// The answer as the editor leaves it (21 typed positions and blanks up to 22),
// or now and then unpadded as the solution help leaves it.
TermText AsAnswerLine(std::string line, RandomGenerator& random) {
  if (line.size() > 21) line.resize(21);
  if (random.DrawBelow(8) != 0) line.resize(22, ' ');
  return MakeTermText(line);
}

struct VerdictCount {
  int accepted = 0;
  int rightProductFirst = 0;  // lineCorrect with NotOrdered
  int sortedOnly = 0;         // NotOrdered without lineCorrect
  int notAccepted = 0;
};

void Count(VerdictCount& count, const Verdict& verdict) {
  switch (verdict.status) {
    case JudgeStatus::Accepted:
      ++count.accepted;
      break;
    case JudgeStatus::NotOrdered:
      ++(verdict.lineCorrect ? count.rightProductFirst : count.sortedOnly);
      break;
    default:
      ++count.notAccepted;
  }
}

TEST(JudgeRobustness, TypedLinesAgainstGeneratedAnswersOfEveryArea) {
  RandomGenerator random;
  random.Seed(20240611);
  SheetLine line;

  for (char level = '1'; level <= '7'; ++level) {
    VerdictCount count;
    std::string fault;
    for (int i = 0; i < kLinesPerArea && fault.empty(); ++i) {
      if (i % kLinesPerExercise == 0) {
        line = SheetLine{};
        MakeExerciseLine(ChooseExerciseKind(level, random), random, line);
      }
      const std::string& expected = line.expected.chars;
      std::string typed;
      switch (i % kLinesPerExercise) {
        case 0:
          typed = WithBlanks(expected, random);
          break;
        case 1:
        case 2:
          typed = RandomLine(random);
          break;
        default:
          typed = WithBlanks(NearMiss(expected, random), random);
      }
      const TermText answer = AsAnswerLine(typed, random);
      Verdict verdict;
      fault = testing::JudgeAndCheck(level, line.expected, answer, verdict);
      if (!fault.empty()) {
        ADD_FAILURE() << fault << ": area " << level << ", expected " << DebugText(line.expected)
                      << ", typed \"" << DebugText(answer) << "\"";
      }
      Count(count, verdict);
    }
    SCOPED_TRACE(std::string("area ") + level);
    // Every verdict was reached, so the lines did go down every path.
    EXPECT_GE(count.accepted, kLinesPerArea / kLinesPerExercise);
    EXPECT_GT(count.sortedOnly, 0);
    EXPECT_GT(count.notAccepted, 0);
    if (IsMonomialArea(level)) {
      EXPECT_EQ(count.rightProductFirst, 0);
    } else {
      EXPECT_GT(count.rightProductFirst, 0);
    }
  }
}

TEST(JudgeRobustness, LinesOfAnyBytesUpToFullLength) {
  RandomGenerator random;
  random.Seed(7);
  auto randomBytes = [&random](int length) {
    std::string bytes;
    for (int i = 0; i < length; ++i) bytes += static_cast<char>(random.DrawBelow(256));
    return bytes;
  };
  for (int i = 0; i < kLinesPerArea / 100; ++i) {
    const char level = static_cast<char>('1' + random.DrawBelow(7));
    const TermText expected = MakeTermText(randomBytes(random.DrawBelow(256)));
    const TermText typed = MakeTermText(randomBytes(i % 2 == 0 ? 255 : random.DrawBelow(256)));
    Verdict verdict;
    const std::string fault = testing::JudgeAndCheck(level, expected, typed, verdict);
    ASSERT_EQ(fault, "") << "area " << level << ", typed " << DebugText(typed);
  }
}

}  // namespace
}  // namespace kv
