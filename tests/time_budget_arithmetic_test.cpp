// The time budget's arithmetic as the core computes it: elapsed time over
// midnight, the drain of the gauge, credit and penalty, and the limits that
// raise and lower the tempo level.
#include <gtest/gtest.h>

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
