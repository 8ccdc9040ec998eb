// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "exercise/random_blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <string>

#include "exercise/random.h"
#include "support/core/scripted_random.h"

namespace {

using kv::MakeTermText;
using kv::TermText;
using kvtest::Below;
using kvtest::ScriptedRandom;

// Checks the small random pieces from which exercise texts are built (digit, letter, exponent
// code) and the helpers that bracket a text and count its variables. Scripted draws pin down which
// outcome gives which value and what a rejected letter costs; the statistics test then runs the
// real generator to see that the values spread evenly. Code builds the one-character text expected
// for an exponent, whereas an exponent of 1 is expected as an empty text.
TermText Code(int n) {
  return MakeTermText(std::string(1, static_cast<char>(kv::ExponentCode(n))));
}

TEST(RandomDigitText, GivesTheDrawnDigitInItsRange) {
  struct Case {
    bool allowOne;
    kvtest::ScriptedDraw draw;
    const char* digit;
  };
  // The outcome is added to the lowest digit allowed: with 1 there are nine digits and outcome 8
  // gives 9, without it there are eight and outcome 7 does.
  const Case cases[] = {
      {true, Below(9, 0), "1"},
      {true, Below(9, 8), "9"},
      {false, Below(8, 0), "2"},
      {false, Below(8, 7), "9"},
  };
  for (const Case& c : cases) {
    ScriptedRandom random({c.draw});
    EXPECT_EQ(kv::RandomDigitText(c.allowOne, random), MakeTermText(c.digit))
        << "allowOne " << c.allowOne << ", " << kvtest::Describe(c.draw);
  }
}

TEST(RandomLetter, SkipsLAndOWithAFreshDraw) {
  struct Case {
    char lo, hi;
    kvtest::Script draws;
    char letter;
  };
  // The outcome counts from the lower end of the range, so from a, 11 is l and 14 is o, while from
  // l they are 0 and 3. A retry uses the same range again and costs a full extra draw.
  const Case cases[] = {
      {'a', 'z', {Below(26, 0)}, 'a'},
      {'a', 'z', {Below(26, 25)}, 'z'},
      {'a', 'z', {Below(26, 11), Below(26, 0)}, 'a'},                  // "l" drawn again
      {'a', 'z', {Below(26, 14), Below(26, 11), Below(26, 13)}, 'n'},  // "o", then "l"
      {'l', 'z', {Below(15, 0), Below(15, 1)}, 'm'},  // the letter after a drawn "k"
      {'l', 'z', {Below(15, 3), Below(15, 14)}, 'z'},
      {'y', 'z', {Below(2, 1)}, 'z'},
  };
  for (const Case& c : cases) {
    ScriptedRandom random(c.draws);
    EXPECT_EQ(kv::RandomLetter(c.lo, c.hi, random), MakeTermText(std::string(1, c.letter)))
        << c.lo << ".." << c.hi;
  }
}

TEST(RandomLetter, RefusesARangeWithoutAdmittedLetter) {
  ScriptedRandom random({});
  // Drawing again until a letter is admitted would go on forever for l to l or o to o, so such a
  // range has to be refused up front. The range c to b is empty.
  EXPECT_THROW(kv::RandomLetter('l', 'l', random), std::invalid_argument);
  EXPECT_THROW(kv::RandomLetter('o', 'o', random), std::invalid_argument);
  EXPECT_THROW(kv::RandomLetter('c', 'b', random), std::invalid_argument);
}

TEST(RandomExponentCode, GivesTheCodeOrNothingForOne) {
  struct Case {
    int lo, hi;
    kvtest::ScriptedDraw draw;
    TermText code;
  };
  // Outcome 0 means exponent 2 in the range 2 to 4, but exponent 1 in the range 1 to 4, which is
  // written as nothing.
  const Case cases[] = {
      {2, 4, Below(3, 0), Code(2)}, {2, 4, Below(3, 2), Code(4)}, {1, 4, Below(4, 0), TermText{}},
      {1, 4, Below(4, 1), Code(2)}, {1, 4, Below(4, 3), Code(4)},
  };
  for (const Case& c : cases) {
    ScriptedRandom random({c.draw});
    EXPECT_EQ(kv::RandomExponentCode(c.lo, c.hi, random), c.code)
        << c.lo << ".." << c.hi << ", " << kvtest::Describe(c.draw);
  }
}

TEST(RandomExponentCode, RefusesRangesOutsideOneToFour) {
  ScriptedRandom random({});
  EXPECT_THROW(kv::RandomExponentCode(0, 4, random), std::invalid_argument);
  EXPECT_THROW(kv::RandomExponentCode(2, 5, random), std::invalid_argument);
  EXPECT_THROW(kv::RandomExponentCode(3, 2, random), std::invalid_argument);
}

TEST(Parenthesise, WithAppendSquareMakesTheSquaredBracket) {
  TermText t = MakeTermText("3a");
  kv::Parenthesise(t);
  kv::AppendSquare(t);
  // These bytes are (3a) followed by 0xF2, the code for a square. The a is a hex escape as well,
  // because a plain a right after \x33 would be read as one more hex digit.
  EXPECT_EQ(t, MakeTermText("\x28\x33\x61\x29\xF2"));

  TermText empty;
  kv::Parenthesise(empty);
  EXPECT_EQ(empty, MakeTermText("()"));
}

TEST(CountVariables, CountsTheVOfBothPatterns) {
  // The first pattern holds three V and the second one, so the sum is 4.
  EXPECT_EQ(kv::CountVariables("SYVPVPVA", "+VQ"), 4);
  EXPECT_EQ(kv::CountVariables("+VA", "SW"), 1);
  EXPECT_EQ(kv::CountVariables("SYVAVP", "SYVP"), 3);
  EXPECT_EQ(kv::CountVariables("", ""), 0);
}

// Over many draws of the program's generator the blocks keep their ranges and
// exclusions and hit every admitted value equally often.
TEST(RandomBlocksStatistics, RangesExclusionsAndShares) {
  kv::RandomGenerator random;
  random.Seed(4711);
  constexpr int kDraws = 120000;

  std::map<char, int> letters;
  for (int i = 0; i < kDraws; ++i) ++letters[kv::RandomLetter('a', 'z', random).chars.at(0)];
  // count() looks without inserting; letters['l'] would create an entry and spoil the size check
  // below.
  EXPECT_EQ(letters.count('l'), 0u);
  EXPECT_EQ(letters.count('o'), 0u);
  EXPECT_EQ(letters.size(), 24u);
  for (const auto& [letter, count] : letters) {
    // Each letter should come up about 5000 times in 120000 draws; the tolerance allows 480 either
    // way.
    EXPECT_NEAR(count / double(kDraws), 1.0 / 24, 0.004) << letter;
  }

  int ones = 0;
  int onesWithoutAllowOne = 0;
  int emptyCodes = 0;
  // There is one slot for each byte value, so a code can serve directly as the index.
  std::array<int, 256> codes{};
  for (int i = 0; i < kDraws; ++i) {
    ones += kv::RandomDigitText(true, random) == MakeTermText("1");
    onesWithoutAllowOne += kv::RandomDigitText(false, random) == MakeTermText("1");
    const TermText code = kv::RandomExponentCode(1, 4, random);
    if (code.chars.empty()) {
      ++emptyCodes;
    } else {
      ++codes[kv::CharAt(code, 1)];
    }
    EXPECT_FALSE(kv::RandomExponentCode(2, 4, random).chars.empty());
  }
  EXPECT_NEAR(ones / double(kDraws), 1.0 / 9, 0.005);
  EXPECT_EQ(onesWithoutAllowOne, 0);
  EXPECT_NEAR(emptyCodes / double(kDraws), 0.25, 0.006);
  // 0xF1 would be the code for exponent 1. That outcome must arrive as an empty text instead,
  // which is why emptyCodes is expected to hold a full quarter.
  EXPECT_EQ(codes[0xF1], 0);
  for (int n = 2; n <= 4; ++n) {
    EXPECT_NEAR(codes[kv::ExponentCode(n)] / double(kDraws), 0.25, 0.006) << n;
  }
}

}  // namespace
