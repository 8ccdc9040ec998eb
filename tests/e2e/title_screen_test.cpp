// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The title screen end to end: its texts, its keys, the info page from it.
#include <gtest/gtest.h>

#include "support/core/term_notation.h"
#include "support/machine/program_run.h"

namespace kv::test {
namespace {

// Plays short key scripts through the headless program and judges the title screen purely from the
// trace each run leaves: text events with place, colour and size, graphics events and key events.
// Presence and order of text are checked through the joined text of one row in one colour, and
// screen changes through the number of identical events once their times are stripped. Each test
// starts its own runs, so no state passes from one to another.
int CountEvent(const ProgramRun& run, const std::string& event) {
  const auto events = EventsWithoutTime(run);
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

TEST(TitleScreen, NameSubjectHintsAndVersionOn640x480) {
  const ProgramRun run = RunHeadless("wait 50 Esc");
  ASSERT_EQ(run.exitCode, 0);
  // The name bold in yellow at size 18, four times one pixel apart at (X(0.11), Y(0.12)).
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(JoinedText(run, 57, 14).substr(16 * i, 16), "K V A D R U M  2");
  // The name holds a single K, so the K events give the left edge of each copy. Comparing the
  // whole list fixes the number of copies and their one-pixel steps, which the joined text alone
  // would not show.
  std::vector<int> nameXs;
  for (const TraceLine& t : TextEvents(run)) {
    if (t.Y() == 57 && t.text == "K") nameXs.push_back(t.X());
  }
  EXPECT_EQ(nameXs, (std::vector<int>{70, 71, 72, 73}));
  // Text drawn twice on a row appears twice in the joined text, so the subject is expected
  // doubled.
  EXPECT_EQ(JoinedText(run, 110, 15),
            "QUADRIEREN (MONOME UND BINOME)QUADRIEREN (MONOME UND BINOME)");
  const std::string hints = JoinedText(run, 359, 15);
  EXPECT_NE(hints.find("<F1> = INFO"), std::string::npos);
  EXPECT_NE(hints.find("<ESC> = ENDE"), std::string::npos);
  EXPECT_NE(hints.find("<ENTER> = START"), std::string::npos);
  EXPECT_EQ(JoinedText(run, 331, 15), "                    Version 1.1");
  for (const TraceLine& t : TextEvents(run)) {
    if (t.Y() == 57) {
      EXPECT_EQ(t.Size(), 18);
    }
    if (t.Y() == 359) {
      EXPECT_EQ(t.Size(), 6);
    }
  }
}

TEST(TitleScreen, MonochromeOnTwoColourScreens) {
  const ProgramRun run = RunHeadless("wait 50 Esc", {"--adapter=cga"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(JoinedText(run, 20, 15).substr(0, 16), "K V A D R U M  2") << "white, at size 8";
  for (const TraceLine& t : TextEvents(run)) {
    if (t.text == "K" && t.Y() == 20) {
      EXPECT_EQ(t.Size(), 8);
    }
  }
  // Nothing on the name's row may be in colour 14, the yellow of the 640x480 screen.
  EXPECT_TRUE(JoinedText(run, 20, 14).empty());
}

TEST(TitleScreen, KeysF1F2EnterEsc) {
  struct Case {
    std::string keys;
    int titles;      // graphics screens opened for the title
    bool infoShown;  // the info page was written
    bool menuShown;
  };
  const std::vector<Case> cases = {
      {"wait 50 F1 wait 50 shot info wait 50 \"x\" wait 50 Esc", 2, true, false},
      {"wait 50 F2 wait 50 F2 wait 50 Esc", 3, false, false},
      {"wait 50 \"x\" F3 Tab Space Left wait 50 Esc", 1, false, false},
      // The superscript digits type exponents in the answer editor only.
      {"wait 50 \"\u00b2\" wait 50 \"\u00b3\u2079\" wait 50 Esc", 1, false, false},
      {"wait 50 Enter wait 50 Esc wait 50 \"j\"", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const ProgramRun run = RunHeadless(c.keys);
    ASSERT_EQ(run.exitCode, 0);
    // The first title counts too: two F2 presses give 1 + 2 = 3. Neither the info page nor the
    // menu adds an event of this kind.
    EXPECT_EQ(CountEvent(run, "graphics 640x480"), c.titles);
    // FindLine gives the trace's size when no line matches, so a smaller index means the page was
    // written.
    EXPECT_EQ(FindLine(run, "PROGRAMMKURZINFORMATION") < run.trace.size(), c.infoShown);
    EXPECT_EQ(FindLine(run, "T R A I N I N G S G E B I E T") < run.trace.size(), c.menuShown);
  }
}

TEST(TitleScreen, InfoPageEndsOnShiftAndDropsAKeyTypedWhileItIsDrawn) {
  const ProgramRun run = RunHeadless(
      "wait 50 F1 ahead \"7\" wait 200 Shift wait 50 Enter wait 50 shot menu wait 50 Esc \"j\"");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(CountEvent(run, "graphics 640x480"), 2) << "title, info page, title again";
  const auto events = EventsWithoutTime(run);
  // 55 is the character code of 7. The count covers the whole run, so the key may not turn up on
  // the title or in the menu either.
  EXPECT_EQ(std::count(events.begin(), events.end(), "key 55"), 0)
      << "the 7 typed ahead never reaches a screen";
}

}  // namespace
}  // namespace kv::test
