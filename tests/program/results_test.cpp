// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The success balance after an exercise: in-process for its values, on the real
// program for the way back to the menu and the end.
#include "app/results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/machine/program_run.h"
#include "support/machine/text_screen.h"
#include "support/program/session.h"

namespace kv::test {
namespace {

// Runs the results screen for a made-up balance and checks what it leaves on the console, in the
// trace and in the quit flag. ShowBalance puts times, counts, tempo step and level into a
// session's state, calls ShowResults under a key script and hands back a Shown, which the
// in-process tests compare with fixed rows and write events. The last test plays two exercises on
// the real program and reads its screen shots and event list. Times are seconds since midnight, so
// kTen is ten o'clock, 36000.
constexpr double kTen = 10 * 3600.0;

// Start and end are clock times and not a duration, so an end smaller than the start stands for an
// exercise that ran over midnight. The other numbers are narrowed to the state's small integer
// types in ShowBalance and have to fit them.
struct Balance {
  double start;
  double end;
  int accepted;
  int attempted;
  int tempoLevel;
  char level;
};

// Rows lie from index 0, so screen row 10 is rows[9]. Rows come without the blanks at their end;
// those show in the write events, which also carry column, row and colour.
struct Shown {
  std::vector<std::string> rows;    // the dump while the keys are awaited
  std::vector<std::string> writes;  // the trace's write events
  bool quitRequested;
};

// The state has to be filled before ShowResults, which returns when the script presses Enter or
// Esc. A test that reads the rows needs "shot r" in its script while the screen is still waiting;
// scripts without it serve tests that look at writes or the quit flag.
Shown ShowBalance(const Balance& b, const std::string& keys = "wait 50 shot r wait 50 Enter",
                  uint8_t screenClass = 4) {
  Session m(keys);
  EXPECT_TRUE(m.started);
  m.state.tempo.exerciseStart = b.start;
  m.state.tempo.lastTick = b.end;
  m.state.tally.linesAccepted = static_cast<int16_t>(b.accepted);
  m.state.tally.linesAttempted = static_cast<int16_t>(b.attempted);
  m.state.tempo.tempoLevel = static_cast<uint8_t>(b.tempoLevel);
  m.state.settings.level = b.level;
  m.metrics.screenClass = screenClass;
  Program program = m.MakeProgram();
  ShowResults(program);
  // Row 10 holds the time while the balance is up, so an empty row here shows that the screen was
  // cleared before the return.
  EXPECT_EQ(VisibleRowText(m.platform.console, 10), "") << "returns with a cleared screen";
  return {m.ShotRows("r"), m.Events("write"), m.state.flow.quitRequested};
}

// Compares the whole event, so a different column, colour or number of blanks counts as not
// written.
bool Wrote(const Shown& shown, const std::string& write) {
  return std::find(shown.writes.begin(), shown.writes.end(), write) != shown.writes.end();
}

// 307 seconds are 5 minutes and 7 seconds, and 7 of 8 lines are 87.5 %, shown as 88 %.
TEST(Results, TheWholeBalanceRowByRow) {
  const Shown shown = ShowBalance({kTen, kTen + 307, 7, 8, 3, '5'});
  ASSERT_EQ(shown.rows.size(), 25u);
  const std::vector<std::string> expected = ScreenRows({
      {2, " Notiere deine Erfolge zum späteren Vergleich!"},
      {7, "                                 Erfolgsbilanz"},
      {9, " " + std::string(78, '-')},
      {10, " Deine Zeit:            5 Min  7 Sec"},
      {11, " Trainingsgebiet:       Binome"},
      {12, " Schwierigkeitsgrad:    mittel"},
      {13, " Erreichte Tempostufe:  3"},
      {14, " Richtige Eingaben:     88 %"},
      {15, " " + std::string(78, '-')},
      {22, "         <ENTER> = Zum Hauptmenu                 <ESC> = Programmende"},
  });
  // Compares all 25 rows, so stray text on a row not listed above fails as well.
  EXPECT_EQ(shown.rows, expected);
  // Labels white, values in the highlight colour; the level below 6 in white.
  for (const char* write : {
           "write 2 2 0x0E \"Notiere deine Erfolge zum sp\\x84teren Vergleich! \"",
           "write 2 7 0x0E \"                                Erfolgsbilanz\"",
           "write 2 10 0x0F \"Deine Zeit:          \"",
           "write 23 10 0x0E \"  5 Min  7 Sec \"",
           "write 2 12 0x0F \"Schwierigkeitsgrad:    mittel  \"",
           "write 25 13 0x0F \"3\"",
           "write 25 14 0x0E \"88 %\"",
           "write 10 22 0x0F \"<ENTER> = Zum Hauptmenu\"",
           "write 50 22 0x0F \"<ESC> = Programmende\"",
       }) {
    // The trace spells the byte 0x84 out as an escape, hence the doubled backslash in the wanted
    // text; in the rows the same letter reads as ä.
    EXPECT_TRUE(Wrote(shown, write)) << write;
  }
  EXPECT_FALSE(shown.quitRequested);
}

// The halves pin the rounding: 1 of 8 is 12.5 % and shows 12, while 3 of 8 is 37.5 % and shows 38,
// so a half goes to the even number. No lines at all give 0 % and no division by zero.
TEST(Results, TimeLevelAndPercentage) {
  struct Case {
    Balance balance;
    std::string time;     // row 10 from column 2
    std::string area;     // row 11
    std::string level;    // row 13
    std::string percent;  // row 14
  };
  // A day is 86400 seconds. The exercise from 86280 to 187 gives -86093, and with the day added
  // 307, which is 5 minutes and 7 seconds.
  const double midnight = 24 * 3600.0;
  const std::vector<Case> cases = {
      // Two-digit minutes take one blank more and still begin in column 25.
      {{kTen, kTen + 750, 0, 0, 6, '7'},
       "Deine Zeit:            12 Min 30 Sec",
       "Binome",
       "MAXIMUM",
       "0 %"},
      {{kTen, kTen + 3599, 1, 8, 1, '1'},
       "Deine Zeit:            59 Min 59 Sec",
       "Monome",
       "1",
       "12 %"},
      {{kTen, kTen, 3, 8, 5, '2'}, "Deine Zeit:            0 Min  0 Sec", "Monome", "5", "38 %"},
      // Over midnight the clock starts again at 0: a day is added.
      {{midnight - 120, 187, 8, 8, 2, '3'},
       "Deine Zeit:            5 Min  7 Sec",
       "Binome",
       "2",
       "100 %"},
      {{midnight - 1, 0, 1, 3, 4, '4'},
       "Deine Zeit:            0 Min  1 Sec",
       "Binome",
       "4",
       "33 %"},
      // Lines solved with help count -1: the share never shows below 0 or above 100.
      {{kTen, kTen + 60, -2, 3, 1, '6'},
       "Deine Zeit:            1 Min  0 Sec",
       "Binome",
       "1",
       "0 %"},
      {{kTen, kTen + 60, 5, 4, 1, '6'},
       "Deine Zeit:            1 Min  0 Sec",
       "Binome",
       "1",
       "100 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time + " " + c.percent);
    const Shown shown = ShowBalance(c.balance);
    ASSERT_EQ(shown.rows.size(), 25u);
    EXPECT_EQ(shown.rows[9], " " + c.time);
    // The index counts from 0 and the column from 1. A one-digit minute is written from column 23
    // with two blanks before it, a two-digit one from column 24 with one, so both start in column
    // 25.
    EXPECT_EQ(shown.rows[9].find_first_of("0123456789") + 1, 25u) << "the minutes' column";
    EXPECT_EQ(shown.rows[10], " Trainingsgebiet:       " + c.area);
    EXPECT_EQ(shown.rows[12], " Erreichte Tempostufe:  " + c.level);
    EXPECT_EQ(shown.rows[13], " Richtige Eingaben:     " + c.percent);
  }
}

// The blanks after "mittel", "schwer" and "Profis" can be checked in the write event alone, as the
// rows drop them.
TEST(Results, DifficultyNamesKeepTheirBlanks) {
  const std::vector<std::string> names = {"sehr leicht", "leicht",  "sehr leicht", "leicht",
                                          "mittel  ",    "schwer ", "Profis "};
  for (char level = '1'; level <= '7'; ++level) {
    SCOPED_TRACE(level);
    const Shown shown = ShowBalance({kTen, kTen, 0, 0, 1, level});
    // Level '1' takes index 0 and '7' index 6; levels 1 and 3 share a name, and so do 2 and 4.
    EXPECT_TRUE(Wrote(shown, "write 2 12 0x0F \"Schwierigkeitsgrad:    " +
                                 names[static_cast<std::size_t>(level - '1')] + "\""));
  }
}

// The value is a write of its own between two white labels, so the colour has to be set back
// before row 14 is written.
TEST(Results, MaximumInTheHighlightColourThenWhiteAgain) {
  const Shown shown = ShowBalance({kTen, kTen + 750, 0, 0, 6, '7'});
  EXPECT_TRUE(Wrote(shown, "write 2 13 0x0F \"Erreichte Tempostufe:  \""));
  EXPECT_TRUE(Wrote(shown, "write 25 13 0x0E \"MAXIMUM\""));
  EXPECT_TRUE(Wrote(shown, "write 2 14 0x0F \"Richtige Eingaben:     \""));
}

TEST(Results, HighlightIsWhiteAfterATwoColourScreen) {
  const Shown shown = ShowBalance({kTen, kTen + 750, 0, 0, 6, '7'}, "wait 50 Enter", 3);
  EXPECT_TRUE(Wrote(shown, "write 25 13 0x0F \"MAXIMUM\""));
  EXPECT_TRUE(Wrote(shown, "write 24 10 0x0F \" 12 Min 30 Sec \""));
  // Looks through all writes, so a highlight left on a heading or a percentage would be found too.
  for (const std::string& write : shown.writes) EXPECT_EQ(write.find("0x0E"), std::string::npos);
}

// The balance stays the same in each case, so the keys alone decide the outcome. In the two cases
// typed ahead, the early key and the late one ask for opposite endings, and a key that survived
// the flush would turn the result round.
TEST(Results, KeysEnterAndEscOnlyAndTypeAheadIsDropped) {
  const Balance b{kTen, kTen, 0, 0, 1, '1'};
  struct Case {
    std::string keys;
    bool quit;
  };
  for (const Case& c : {
           Case{"wait 50 \"x\" wait 50 F1 wait 50 Alt+F3 wait 50 Space wait 50 Enter", false},
           Case{"wait 50 \"j\" wait 50 F2 wait 50 Esc", true},
           // Typed before the screen was drawn: the flush throws it away.
           Case{"ahead Esc wait 100 Enter", false},
           Case{"ahead Enter wait 100 Esc", true},
       }) {
    SCOPED_TRACE(c.keys);
    const Shown shown = ShowBalance(b, c.keys);
    EXPECT_EQ(shown.quitRequested, c.quit);
    EXPECT_EQ(Wrote(shown, "write 60 22 0x0F \"Servus !\""), c.quit);
  }
}

// On the real program: the results follow the exercise; Enter leads back to the
// menu without the title, Esc ends with "Servus !" and then the farewell.
TEST(Results, EnterLeadsBackToTheMenuAndEscEndsTheProgram) {
  // The script switches the sound off with "T", breaks off an exercise at level 3, goes back to
  // the menu with Enter, breaks off one at level 6 and leaves with Esc. No wait stands between
  // that Enter and "shot menu", which the time check below relies on.
  const ProgramRun run = RunHeadless(
      "wait 50 Enter wait 50 \"T\" wait 50 \"3\" wait 50 \"j\" wait 50 Esc wait 50 \"j\" wait 50 "
      "shot first "
      "wait 50 Enter shot menu wait 50 \"6\" wait 50 \"j\" wait 50 Esc wait 50 \"j\" wait 50 shot "
      "second "
      "wait 50 Esc");
  EXPECT_EQ(run.exitCode, 0);
  const std::string first = ReadFile(run.shotsDir + "/first.txt");
  EXPECT_NE(first.find(" Schwierigkeitsgrad:    sehr leicht\n"), std::string::npos) << first;
  const std::string second = ReadFile(run.shotsDir + "/second.txt");
  EXPECT_NE(second.find(" Schwierigkeitsgrad:    schwer\n"), std::string::npos) << second;
  // The exercise was broken off before any answer was entered, so the share is that of no lines.
  EXPECT_NE(second.find(" Richtige Eingaben:     0 %\n"), std::string::npos);

  // These copies carry no times and can be compared as plain text; run.events keeps the
  // milliseconds for the check of the menu's delay.
  std::vector<std::string> events = EventsWithoutTime(run);
  const auto graphics = std::count(events.begin(), events.end(), "graphics 640x480");
  EXPECT_EQ(graphics, 3) << "the title once, then two exercises";
  // After Enter on the first results the menu is there at once, sound still off.
  const std::vector<std::string> menu = Rows(run, "menu");
  ASSERT_EQ(menu.size(), 25u);
  EXPECT_EQ(menu[0],
            "------------ KVADRUM 2 ------------------------ QUADRIEREN ---------------------");
  EXPECT_EQ(menu[20], " <T>   = Ton einschalten (Ton ist ausgeschaltet - )");
  EXPECT_EQ(menu[23], std::string(80, '-'));
  // The search for Enter (key code 13) starts at the first shot, as the script has already pressed
  // Enter once to leave the title.
  const std::size_t enter = FindLine(run, "key 13", FindLine(run, "shot first"));
  const std::size_t shown = FindLine(run, "shot menu", enter);
  // Guards the index used in the next line, should the shot not be found.
  ASSERT_LT(shown, run.events.size());
  EXPECT_EQ(run.events[shown].ms, run.events[enter].ms);
  // Both searches have to land on the same next "graphics" event; a title opened between Enter and
  // the shot would make the first one stop earlier.
  EXPECT_EQ(FindLine(run, "graphics", enter), FindLine(run, "graphics", shown)) << "no title";
  // Esc: "Servus !" for a moment, then the exit handler's farewell.
  const std::vector<std::string> tail(events.end() - 6, events.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"write 60 22 0x0F \"Servus !\"", "clear", "clear",
                                      "write 1 2 0x0E \"Besuch mich bald wieder,   Servus !\"",
                                      "cursor 6 7", "exit 0"}));
}

}  // namespace
}  // namespace kv::test
