// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "ui/colour_scheme.h"

#include <gtest/gtest.h>

#include "screen/screen_metrics.h"
#include "state/program_state.h"

namespace kv {
namespace {

// Checks which colour number a role gets and which class a screen size falls into. Colours depend
// on both the first parameter and the screen class: either can turn all tested roles to 15. The
// second test fixes the classes that ScreenClassFor derives from the highest x and y coordinates.
TEST(ColourScheme, RolesInColourAndMonochrome) {
  struct Case {
    std::string word;
    uint8_t screenClass;
    bool mono;
  };
  // SW counts in upper or lower case but only as the whole word: S, SWX and SW after a space keep
  // the colours. Without it, classes 1 and 3 are monochrome.
  const std::vector<Case> cases = {
      {"", 0, false},  {"", 2, false},    {"", 4, false},   {"", 1, true},   {"", 3, true},
      {"SW", 0, true}, {"sW", 4, true},   {"Sw", 2, true},  {"sw", 0, true}, {"SWX", 0, false},
      {"S", 0, false}, {" SW", 0, false}, {"xx", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word + " class " + std::to_string(c.screenClass));
    ProgramState s;
    s.display.firstParameter = c.word;
    ScreenMetrics m;
    m.screenClass = c.screenClass;
    const auto expect = [&](uint8_t colour) { return c.mono ? uint8_t{15} : colour; };
    EXPECT_EQ(ColourScheme::Yellow(s.display, m), expect(14));
    EXPECT_EQ(ColourScheme::Green(s.display, m), expect(2));
    EXPECT_EQ(ColourScheme::LightRed(s.display, m), expect(12));
    EXPECT_EQ(ColourScheme::LightBlue(s.display, m), expect(9));
    EXPECT_EQ(ColourScheme::Red(s.display, m), expect(4));
    const uint8_t tempo[] = {3, 3, 3, 2, 2, 9, 9, 5, 5, 5, 3, 3};  // levels 0..11
    for (unsigned level = 0; level < 12; ++level) {
      EXPECT_EQ(ColourScheme::TempoColour(s.display, m, level), expect(tempo[level])) << level;
    }
    // Depends on the class alone: SW on class 0 makes the colours 15, yet this stays false.
    EXPECT_EQ(ColourScheme::IsMonoLikeScreen(m), c.screenClass == 1 || c.screenClass == 3);
  }
}

TEST(ColourScheme, ScreenClassesOfTheModes) {
  EXPECT_EQ(ScreenClassFor(639, 199), 1);
  EXPECT_EQ(ScreenClassFor(639, 349), 2);
  EXPECT_EQ(ScreenClassFor(639, 399), 2);
  EXPECT_EQ(ScreenClassFor(719, 347), 3);
  EXPECT_EQ(ScreenClassFor(719, 349), 3);
  EXPECT_EQ(ScreenClassFor(639, 479), 4);
  EXPECT_EQ(ScreenClassFor(1023, 767), 4);
  // These sizes test the limits: x 709 gives class 2 and 710 class 3, while y 451 gives class 4
  // even at x 100.
  EXPECT_EQ(ScreenClassFor(709, 300), 2);
  EXPECT_EQ(ScreenClassFor(710, 450), 3);
  EXPECT_EQ(ScreenClassFor(100, 451), 4);
}

}  // namespace
}  // namespace kv
