// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "answer/normalise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/core/term_notation.h"

namespace kv {
namespace {

using testing::Term;

// Follows a typed answer through the text steps around its comparison: deleting blanks, sorting
// the letters inside a summand, cutting a line into at most three signed summands, and finding how
// much of the typed text agrees with a candidate. Inputs are written with carets and turned into
// exponent codes by Term; most results come back through DebugText, so the tables stay readable.
// Split and Orders are small adapters, one flattening a split into strings, the other building the
// six orders of three summands.
TEST(RemoveBlanks, DeletesEveryBlankAndKeepsTheOrder) {
  struct Case {
    std::string line;
    std::string compacted;
  };
  const Case cases[] = {
      {"4a^2 - 12ab", "4a^2-12ab"},
      {std::string(22, ' '), ""},
      {" x^2 -10x+25   ", "x^2-10x+25"},
      {"", ""},
  };
  for (const Case& c : cases) {
    TermText text = Term(c.line);
    RemoveBlanks(text);
    EXPECT_EQ(DebugText(text), c.compacted) << "line \"" << c.line << "\"";
  }
}

// The sorted column holds for sorting switched on; the test without sorting reads the summand
// column alone and expects it back unchanged.
struct SummandCase {
  const char* summand;
  const char* sorted;
};

// Each row: the summand and what sorting makes of it. Without sorting every
// summand stays as it is.
const SummandCase kSummandCases[] = {
    {"9b^4a^2", "9a^2b^4"},
    {"9b^4a", "9ab^4"},
    {"+12ba", "+12ab"},
    {"-3ba^2c", "-3a^2bc"},
    {"cba", "abc"},
    {"b^3a", "ab^3"},
    {"+144", "+144"},
    {"", ""},
    // Pairs compare by their first character and digits sort before letters: a
    // two-digit number behind the letters moves to the front ...
    {"a^2b^236", "36a^2b^2"},
    // ... a one-digit number makes the letter part odd, and its last character
    // takes part in no comparison.
    {"a^2b^29", "a^2b^29"},
    {"+9b^2+1", "+9+1b^2"},
    // Pairs with equal letters keep their order.
    {"ba^3a^2", "a^3a^2b"},
    // A letter part that does not start with a letter: the pairs are (^2, a) and
    // (mark, b), and the mark behind a compares as 0xEF, below the code 0xF2.
    {"^2ab", "b^2a"},
    // Two characters or three: nothing is compared.
    {"^2a", "^2a"},
};

TEST(NormaliseSummand, SortsLetterPairsAndKeepsTheNumberPartInFront) {
  for (const SummandCase& c : kSummandCases) {
    TermText summand = Term(c.summand);
    // The number part, sign included, stays in front and the rest is sorted in pairs of two
    // characters, a letter without exponent being paired with the working mark. In -3ba^2c the
    // pairs are b with mark, a with ², c with mark, which gives -3a^2bc.
    NormaliseSummand(summand, true);
    EXPECT_EQ(DebugText(summand), c.sorted) << "summand " << c.summand;
  }
}

TEST(NormaliseSummand, WithoutSortingLeavesTheSummandAsItIs) {
  for (const SummandCase& c : kSummandCases) {
    TermText summand = Term(c.summand);
    NormaliseSummand(summand, false);
    // This compares the texts themselves and not their printed form, so a leftover mark would show
    // up.
    EXPECT_EQ(summand, Term(c.summand)) << "summand " << c.summand;
  }
}

TEST(NormaliseSummand, KeepsAByteThatLooksLikeTheWorkingMark) {
  // 0xEF never comes from the keyboard or a generator; the working mark must not
  // swallow it anyway.
  const TermText original = MakeTermText(
      "\xEF"
      "ba");
  TermText summand = original;
  NormaliseSummand(summand, false);
  EXPECT_EQ(summand, original);
  NormaliseSummand(summand, true);
  // With sorting on, the order may change, so the check is limited to the count: none of the three
  // bytes may be lost or added.
  EXPECT_EQ(Length(summand), 3);
}

TEST(NormaliseSummand, SortsAFullLengthSummandWithoutLosingCharacters) {
  std::string reversed;
  // The letters run from z down to a again and again, and none has an exponent, so each one needs
  // the working mark as its partner. The full 255 characters must still come back.
  for (int i = 0; i < 255; ++i) reversed += static_cast<char>('z' - i % 26);
  TermText summand = MakeTermText(reversed);
  NormaliseSummand(summand, true);
  ASSERT_EQ(Length(summand), 255);
  EXPECT_TRUE(std::is_sorted(summand.chars.begin(), summand.chars.end()));
}

// The flag needs its own field because empty strings don't prove a failure: 4a^2 leaves second and
// third empty and succeeds, while 4a^2+9b^2 leaves all three empty and fails.
struct Pieces {
  std::string first, second, third;
  bool failed;
};

Pieces Split(char level, const std::string& line, bool sortLetters) {
  const SummandSplit split = SplitSummands(Term(line), level, sortLetters);
  return {DebugText(split.summands[0]), DebugText(split.summands[1]), DebugText(split.summands[2]),
          split.failed};
}

TEST(SplitSummands, CutsABinomialLineAtItsSigns) {
  struct Case {
    std::string line;
    std::string first, second, third;
    bool failed;
  };
  // In these rows the number of signs decides, a leading one included: none, two or three succeed,
  // one or four fail. A first summand without a sign gets a plus, which is why even the empty line
  // yields "+". Once the third summand has begun, a further sign stays inside it, as in +9b^2+1.
  const Case cases[] = {
      {"4a^2-12ab+9b^2", "+4a^2", "-12ab", "+9b^2", false},
      {"-4a^2-12ab-9b^2", "-4a^2", "-12ab", "-9b^2", false},
      {"+4a^2-12ab+9b^2", "+4a^2", "-12ab", "+9b^2", false},
      {"4a^2+12ab+9b^2+1", "+4a^2", "+12ab", "+9b^2+1", false},
      {"+4a^2+12ab", "+4a^2", "+12ab", "", false},
      {"4a^2", "+4a^2", "", "", false},
      {"", "+", "", "", false},
      {"4a^2+9b^2", "", "", "", true},
      {"+4a^2", "", "", "", true},
      {"+4a^2-12ab+9b^2-1", "", "", "", true},
      {"a+b-c+d-e", "", "", "", true},
      {"+-", "+", "-", "", false},
  };
  for (const char level : {'3', '7'}) {
    for (const Case& c : cases) {
      const Pieces p = Split(level, c.line, false);
      EXPECT_EQ(p.first, c.first) << c.line;
      EXPECT_EQ(p.second, c.second) << c.line;
      EXPECT_EQ(p.third, c.third) << c.line;
      EXPECT_EQ(p.failed, c.failed) << c.line;
    }
  }
}

TEST(SplitSummands, SortsTheLettersOfEverySummandOnRequest) {
  // Sorting works on each summand after the cut. In the third, +1 counts as a pair like b², and
  // since the plus sorts before letters it moves ahead, giving +9+1b^2.
  const Pieces p = Split('5', "4a^2+12ba+9b^2+1", true);
  EXPECT_EQ(p.first, "+4a^2");
  EXPECT_EQ(p.second, "+12ab");
  EXPECT_EQ(p.third, "+9+1b^2");
}

TEST(SplitSummands, AFailedSplitDoesNotStick) {
  EXPECT_TRUE(Split('4', "4a^2+9b^2", false).failed);
  EXPECT_FALSE(Split('4', "4a^2-12ab+9b^2", false).failed);
  EXPECT_TRUE(Split('4', "4a^2+9b^2", false).failed);
  // The line that fails at level 4 passes at level 1, where signs don't cut.
  EXPECT_FALSE(Split('1', "4a^2+9b^2", false).failed);
}

TEST(SplitSummands, AMonomialLineIsOneSummandWhateverItsSigns) {
  for (const char level : {'1', '2'}) {
    for (const std::string line : {"9a^2b^4", "4a^2+9b^2", "+-+-+", "-9b^4a^2"}) {
      const Pieces p = Split(level, line, false);
      // The line comes back exactly as typed, so no plus is put in front here, unlike at the
      // binomial levels.
      EXPECT_EQ(p.first, line);
      EXPECT_EQ(p.second, "");
      EXPECT_EQ(p.third, "");
      EXPECT_FALSE(p.failed);
    }
    EXPECT_EQ(Split(level, "-9b^4a^2", true).first, "-9a^2b^4");
  }
}

TEST(SplitSummands, KeepsAFullLengthLine) {
  // The parts add up to 1 + 126 + 1 + 127 = 255 characters. The two signs make it a valid split,
  // with pieces of 127 and 128.
  const std::string line = "+" + std::string(126, 'a') + "-" + std::string(127, 'b');
  const Pieces p = Split('6', line, false);
  EXPECT_EQ(p.first.size(), 127u);
  EXPECT_EQ(p.second.size(), 128u);
  EXPECT_EQ(p.third, "");
}

// Each inner row of orders is one permutation of the three indices. The summands keep their signs
// when joined, so any of them can stand first.
std::vector<TermText> Orders(const std::string& e1, const std::string& e2, const std::string& e3) {
  const std::string p[3] = {e1, e2, e3};
  const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  std::vector<TermText> candidates;
  for (const auto& o : orders) candidates.push_back(Term(p[o[0]] + p[o[1]] + p[o[2]]));
  return candidates;
}

TEST(MatchedPrefix, FindsTheLongestBeginningInAnyOrder) {
  struct Case {
    std::vector<TermText> candidates;
    std::string typed;
    std::string matched;
  };
  // The typed text may leave out a candidate's leading plus, and the result then lacks it too.
  // 4a^2-12ba+9b^2 agrees up to 4a^2-12, because a is due where b was typed. 4a^2+9b^2 matches in
  // full, since another order puts +9b^2 second. Anything typed beyond a complete candidate, such
  // as +1, is cut off.
  const auto squareOf2a3b = Orders("+4a^2", "-12ab", "+9b^2");
  const auto plusSquare = Orders("+4a^2", "+12ab", "+9b^2");
  const Case cases[] = {
      {squareOf2a3b, "4a^2-12ba+9b^2", "4a^2-12"},
      {squareOf2a3b, "4a^2+9b^2", "4a^2+9b^2"},
      {squareOf2a3b, "4a^2-12ab+9b^2", "4a^2-12ab+9b^2"},
      {squareOf2a3b, "+4a^2-12ab+9b^2", "+4a^2-12ab+9b^2"},
      {squareOf2a3b, "-12ab+9b^2+4a^2", "-12ab+9b^2+4a^2"},
      {squareOf2a3b, "4a^2-12ab+9b^2+1", "4a^2-12ab+9b^2"},
      {squareOf2a3b, "", ""},
      {squareOf2a3b, "x", ""},
      {plusSquare, "-4a^2", ""},
      {plusSquare, "+4a^2", "+4a^2"},
      {{Term("+9a^2b^4")}, "9b^4a^2", "9"},
      {{Term("+9a^2b^4")}, "+9b^4a^2", "+9"},
      {{}, "4a^2", ""},
      {{Term("")}, "+4a^2", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DebugText(MatchedPrefix(Term(c.typed), c.candidates)), c.matched) << c.typed;
  }
}

}  // namespace
}  // namespace kv
