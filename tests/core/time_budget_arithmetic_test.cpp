// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The time budget's arithmetic as the core computes it: elapsed time over
// midnight, the drain of the gauge, credit and penalty, and the limits that
// raise and lower the tempo level.
#include <gtest/gtest.h>

#include <cmath>

#include "exercise/level_mix.h"
#include "exercise/random.h"
#include "tempo/time_budget.h"

namespace kv {
namespace {

TEST(TimeBudgetArithmetic, SecondsBetweenTimesOfDayWrapAtMidnight) {
  struct Case {
    double start, now, seconds;
  };
  const Case cases[] = {
      {36000, 36000, 0}, {36000, 36042, 42}, {86399, 0, 1},  // one second over midnight
      {86340, 120, 180},                                     // begun three minutes before midnight
      {0, 86399, 86399},                                     // the longest span there is
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(SecondsBetween(c.start, c.now), c.seconds) << c.start << " to " << c.now;
  }
}

TEST(TimeBudgetArithmetic, GaugeHalfAndDrainOnTheCommonScreens) {
  // gauge top and bottom, half, rate per level (3 × base); the drain after 100 s
  // at level 1 and 3.
  struct Case {
    int top, bottom;
    int16_t half;
    double rate;
    int16_t level1After100s, level3After100s;
  };
  const Case cases[] = {
      {27, 182, 78, 3 * 0.06, 60, 24},     // 640 × 200, height 155
      {48, 321, 136, 3 * 0.1, 106, 46},    // 640 × 350, height 273
      {48, 319, 136, 3 * 0.095, 108, 50},  // 720 × 348, height 271 (half of 135.5 is even 136)
      {72, 445, 186, 3 * 0.139, 144, 61},  // 640 × 480, height 373
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bottom - c.top);
    EXPECT_EQ(GaugeHalf(c.top, c.bottom), c.half);
    EXPECT_EQ(GaugeTimePart(c.half, 0, 1, c.rate), c.half);
    EXPECT_EQ(GaugeTimePart(c.half, 100, 1, c.rate), c.level1After100s);
    EXPECT_EQ(GaugeTimePart(c.half, 100, 3, c.rate), c.level3After100s);
  }
}

TEST(TimeBudgetArithmetic, DrainRoundsHalvesToEvenAndStaysIn16Bits) {
  EXPECT_EQ(GaugeTimePart(186, 1.0, 1, 0.5), 186);  // 185.5 goes to the even 186
  EXPECT_EQ(GaugeTimePart(186, 3.0, 1, 0.5), 184);  // 184.5 goes to 184
  // Hours without a tick (behind the abort question, say) end at the range's end.
  EXPECT_EQ(GaugeTimePart(186, 86399, 5, 0.417), -32768);
  EXPECT_EQ(Clamp16(1e9), 32767);
  EXPECT_EQ(Clamp16(-1e9), -32768);
  EXPECT_EQ(Clamp16(-7), -7);
}

TEST(TimeBudgetArithmetic, CreditAndPenaltyOfATick) {
  EXPECT_EQ(CreditAfterTick(0, +1, 92, 1), 92);
  EXPECT_EQ(CreditAfterTick(92, -1, 92, 1), 0);
  EXPECT_EQ(CreditAfterTick(10, 0, 92, 1), 10);
  EXPECT_EQ(CreditAfterTick(0, -1, 66, 3), -198);
  EXPECT_EQ(CreditAfterTick(32700, +1, 92, 1), 32767);
  // Three accepted answers at once on 640 × 480: 186 + 3 × 92 = 462 fills the
  // gauge of height 373; two do not.
  int16_t credit = 0;
  for (int i = 0; i < 2; ++i) credit = CreditAfterTick(credit, +1, 92, 1);
  EXPECT_FALSE(GaugeFull(Clamp16(186 + credit), 373));
  credit = CreditAfterTick(credit, +1, 92, 1);
  EXPECT_TRUE(GaugeFull(Clamp16(186 + credit), 373));
}

TEST(TimeBudgetArithmetic, EmptyAndFullGauge) {
  struct Case {
    int16_t value;
    bool empty, full;
  };
  const Case cases[] = {{-5, true, false},   {0, true, false},   {1, false, false},
                        {372, false, false}, {373, false, true}, {500, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(GaugeEmpty(c.value), c.empty) << c.value;
    EXPECT_EQ(GaugeFull(c.value, 373), c.full) << c.value;
  }
}

TEST(MakeSheet, LinesInTheOrderOfTheDrawsAndNoMore) {
  for (char level = '1'; level <= '7'; ++level) {
    RandomGenerator a;
    RandomGenerator b;
    a.Seed(1995);
    b.Seed(1995);
    ExerciseSheet sheet;
    Line(sheet, 5).task = MakeTermText("kept");
    MakeSheet(level, 4, a, sheet);
    for (int i = 1; i <= 4; ++i) {
      SheetLine line;
      MakeExerciseLine(ChooseExerciseKind(level, b), b, line);
      EXPECT_EQ(Line(sheet, i).task, line.task) << level << " line " << i;
      EXPECT_EQ(Line(sheet, i).expected, line.expected) << level << " line " << i;
    }
    EXPECT_EQ(Line(sheet, 5).task, MakeTermText("kept")) << "a line past the count stays";
    EXPECT_EQ(a.DrawBelow(1000), b.DrawBelow(1000)) << "no draw more or less";
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(TimeBudgetArithmetic, NextGaugeMoveIsTheFirstSecondWithAnotherTimePart) {
  struct Case {
    int16_t shown;
    double start, now;
    int level;
    double rate, next;
  };
  const Case cases[] = {
      {186, 36000, 36000, 1, 3 * 0.139, 36002},  // 186 at 0 s and 1 s (185.58), 185 at 2 s
      {185, 36000, 36002, 1, 3 * 0.139, 36004},  // 185.17 at 2 s, 184.75 at 3 s, 184.33 at 4 s
      {186, 36000, 36000, 5, 3 * 0.139, 36001},  // faster at a higher level
      {186, 86399, 86399, 1, 3 * 0.139, 1},      // across midnight
      {186, 36000, 36000, 1, 3 * 0.06, 36003},   // 640 x 200: 78, 77.82, 77.64, 77.46
      // A restart before the sweeps left 186 on the screen; a second later, at
      // level 3, the clock leaves 185 (184.75): a move due at once.
      {186, 36000, 36001, 3, 3 * 0.139, 36001},
      {186, 36000, 36001, 1, 3 * 0.139, 36002},  // at level 1 still 186 (185.58)
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NextGaugeMove(c.shown, 186, c.start, c.now, c.level, c.rate, 60), c.next)
        << c.start << " " << c.now << " level " << c.level;
  }
  // At the end of the 16-bit range nothing moves any more: the limit.
  const int16_t bottom = GaugeTimePart(186, 86000, 5, 0.417);
  EXPECT_DOUBLE_EQ(NextGaugeMove(bottom, 186, 0, 86000, 5, 0.417, 60), 86060);
}

TEST(TimeBudgetArithmetic, NoTickBeforeTheNextGaugeMoveFindsAnotherTimePart) {
  RandomGenerator random;
  random.Seed(17);
  for (int run = 0; run < 2000; ++run) {
    const double start = random.DrawBelow(86400);
    const double now = random.DrawBelow(86400);
    const int level = 1 + static_cast<int>(random.DrawBelow(5));
    const double rate = 3 * (0.06 + 0.01 * random.DrawBelow(9));
    const auto half = static_cast<int16_t>(70 + random.DrawBelow(120));
    const auto part = [&](double t) {
      return GaugeTimePart(half, SecondsBetween(start, t), level, rate);
    };
    // What the last tick left: the clock's value at `now`, or, every third run,
    // the half of a restart some seconds before.
    const int16_t shown = run % 3 == 0 ? half : part(now);
    const double next = NextGaugeMove(shown, half, start, now, level, rate, 60);
    const double ahead = SecondsBetween(now, next);
    ASSERT_LE(ahead, 60);
    if (part(now) != shown) {
      ASSERT_EQ(next, now);
      continue;
    }
    ASSERT_GE(ahead, 1);
    for (int s = 1; s < ahead; ++s) ASSERT_EQ(part(std::fmod(now + s, 86400)), shown);
    if (ahead < 60) {
      ASSERT_NE(part(next), shown);
    }
  }
}

}  // namespace
}  // namespace kv
