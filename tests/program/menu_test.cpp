// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The main menu, the confirmation of a choice and the abort question, on the
// real program (text dumps and trace) and in-process for the stored settings.
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/machine/png.h"
#include "support/machine/program_run.h"
#include "support/machine/text_screen.h"
#include "support/program/session.h"

namespace kv::test {
namespace {

// Parentheses matter here: braces would make a string of the two characters with the codes 80 and
// '-'.
const std::string kRule(80, '-');
const std::string kSoundOn = "<T>   = Ton ausschalten (Ton ist eingeschaltet \\x0E )";
const std::string kSoundOff = "<T>   = Ton einschalten (Ton ist ausgeschaltet - )";
const std::string kOrderSecond = "<S>   = Standardreihenfolge (a\\xFD+2ab+b\\xFD) \\x84ndern ";
const std::string kOrderLast = "<S>   = Standardreihenfolge (a\\xFD+b\\xFD+2ab) \\x84ndern ";
// The row as a text dump shows it, in UTF-8. The blank in front is column 1, since the question is
// written from column 2 on; the trace has the same text without that blank and with \x84 for the
// ä.
const std::string kQuestion = " Bitte Abbruch bestätigen (j/n):        <<< ---- <<<< ---- <<<<";

// The writes among `events` up to the first event `until` (or all).
std::vector<std::string> WritesUntil(const std::vector<std::string>& events,
                                     const std::string& until = "") {
  std::vector<std::string> writes;
  for (const std::string& e : events) {
    // The whole event must match, and it is not looked at as a write itself. If `until` does not
    // occur, the writes up to the end come back.
    if (e == until) break;
    // rfind with position 0 can match at the start alone, which makes it a test for a prefix.
    if (e.rfind("write ", 0) == 0) writes.push_back(e);
  }
  return writes;
}

// A text in colour `ink` on black, as a span of cells shows it.
std::set<int> Ink(int ink) {
  // Black belongs to the set because the background of the cells shows too. A span without any
  // writing yields {0} and so fails against a set with ink.
  return {0, ink};
}
const std::set<int> kBlank = {0};

// The menu's colours on a shot: heading, area title and rule yellow, the lines
// white, the standard order in its colour (a²+2ab+b² green, a²+b²+2ab light blue).
void ExpectMenuColours(const RgbImage& shot, int orderColour) {
  // The cell positions below hold only for a shot 80 cells wide. This ASSERT leaves the helper,
  // not the test that called it.
  ASSERT_EQ(shot.width, 80 * kTextCellWidth);
  // The numbers after the shot are the first column, the row and the count of cells, with columns
  // and rows counted from 1.
  EXPECT_EQ(CellColours(shot, 1, 1, 80), Ink(14)) << "heading";
  EXPECT_EQ(CellColours(shot, 1, 3, 30), Ink(14)) << "T R A I N I N G S G E B I E T:";
  for (int row = 5; row <= 11; ++row) EXPECT_EQ(CellColours(shot, 1, row, 38), Ink(15)) << row;
  EXPECT_EQ(CellColours(shot, 1, 13, 21), Ink(15)) << "prompt";
  for (int row : {20, 21, 23}) EXPECT_EQ(CellColours(shot, 2, row, 79), Ink(15)) << row;
  // Row 22 is checked in three spans because the formula has its own colour: columns 2 to 30, the
  // 9 characters of the formula in 31 to 39, and 40 to 80.
  EXPECT_EQ(CellColours(shot, 2, 22, 29), Ink(15));
  EXPECT_EQ(CellColours(shot, 31, 22, 9), Ink(orderColour)) << "the standard order";
  EXPECT_EQ(CellColours(shot, 40, 22, 41), Ink(15));
  EXPECT_EQ(CellColours(shot, 1, 24, 80), Ink(14)) << "rule";
  // With these rows all 25 are covered, so stray writing anywhere between the menu's lines is
  // noticed.
  for (int row : {2, 4, 12, 14, 15, 16, 17, 18, 19, 25})
    EXPECT_EQ(CellColours(shot, 1, row, 80), kBlank) << row;
}

// Rows are numbered from 1 here, while the finished list is indexed from 0, so row 22 is
// kMenuRows[21]. kRule must be defined further up, since the objects of one source file are
// initialised in the order of their definitions.
const std::vector<std::string> kMenuRows = ScreenRows({
    {1, "------------ KVADRUM 2 ------------------------ QUADRIEREN ---------------------"},
    {3, "T R A I N I N G S G E B I E T:"},
    {5, "  Monome / sehr leicht ............. 1"},
    {6, "  Monome / leicht .................. 2"},
    {7, "  Binome / sehr leicht ............. 3"},
    {8, "  Binome / leicht .................. 4"},
    {9, "  Binome / mittel .................. 5"},
    {10, "  Binome / schwer .................. 6"},
    {11, "  Binome / Profis .................. 7"},
    {13, "Wähle aus (1 bis 7) !"},
    {20, " <F1>  = Info"},
    {21, " <T>   = Ton ausschalten (Ton ist eingeschaltet ♫ )"},
    {22, " <S>   = Standardreihenfolge (a²+2ab+b²) ändern"},
    {23, " <ESC> = Abbruch"},
    {24, kRule},
});

// The 25 rows of a shot, read by number; a shot of another size fails the test.
std::vector<std::string> ShotRows(const ProgramRun& run, const std::string& shot) {
  std::vector<std::string> rows = Rows(run, shot);
  EXPECT_EQ(rows.size(), 25u) << shot;
  // The EXPECT above does not stop the test, so the list is brought to 25 entries; the callers can
  // then index up to 24 even if the dump was short.
  rows.resize(25);
  return rows;
}

// The menu's rows with some of them (by index from 0) written otherwise.
std::vector<std::string> MenuRowsWith(
    std::initializer_list<std::pair<std::size_t, std::string>> changed) {
  std::vector<std::string> rows = kMenuRows;
  // at() throws for an index beyond the last row, where [] would write outside the list.
  for (const auto& [index, text] : changed) rows.at(index) = text;
  return rows;
}

TEST(Menu, EveryRowAndColourAfterTheTitle) {
  const ProgramRun run = RunHeadless("wait 50 Enter wait 50 shot menu wait 50 Esc wait 50 \"j\"");
  // The rule goes in on row 25 and scrolls up to row 24 with its wrap; the rest is
  // drawn after that scroll, so every row stands where it belongs.
  EXPECT_EQ(Rows(run, "menu"), kMenuRows);
  ExpectMenuColours(ReadShot(run.shotsDir, "menu"), 2);
  // "Wähle" blinks.
  const std::vector<std::string> writes = WritesUntil(EventsAfter(run, "key 13"), "shot menu");
  // Attribute 0x8F is 0x0F, white on black, with the blink bit 0x80 set. The prompt therefore
  // takes two writes: five blinking letters from column 1, then the steady rest from column 6.
  EXPECT_TRUE(Contains(writes, "write 1 13 0x8F \"W\\x84hle\""));
  EXPECT_TRUE(Contains(writes, "write 6 13 0x0F \" aus (1 bis 7) !\""));
}

// Both capital and small letters are pressed, so the test also shows that the case does not
// matter. S goes back to the first order before T is tried, which is why t1 differs from the plain
// menu in one row.
TEST(Menu, SAndTPressedTwiceBringBackTheirLines) {
  const ProgramRun run = RunHeadless(
      "wait 50 Enter wait 50 \"S\" shot s1 \"s\" shot s2 \"T\" shot t1 \"t\" shot t2 wait 50 Esc "
      "wait 50 \"j\"");
  // Each key rewrites only its own line: `writes` texts between the key and its shot.
  struct Shot {
    const char* name;
    std::vector<std::string> rows;
    int orderColour;
    // The trace names a key by its character code: 83 and 115 are S and s, 84 and 116 are T and t.
    const char* key;
    std::size_t writes;
  };
  const Shot shots[] = {
      {"s1", MenuRowsWith({{21, " <S>   = Standardreihenfolge (a²+b²+2ab) ändern"}}), 9, "key 83",
       2},
      {"s2", kMenuRows, 2, "key 115", 2},
      {"t1", MenuRowsWith({{20, " <T>   = Ton einschalten (Ton ist ausgeschaltet - )"}}), 2,
       "key 84", 1},
      {"t2", kMenuRows, 2, "key 116", 1},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    EXPECT_EQ(Rows(run, shot.name), shot.rows);
    ExpectMenuColours(ReadShot(run.shotsDir, shot.name), shot.orderColour);
    // The slice runs from this key to its own shot, so the writes of the next key are not counted
    // with it.
    EXPECT_EQ(WritesUntil(EventsAfter(run, shot.key), std::string("shot ") + shot.name).size(),
              shot.writes);
  }
}

TEST(Menu, EscThenNBringsTheLowerLinesBack) {
  // S comes first so that the redrawn menu must show the changed order and not the one it started
  // with. The keys between the first Esc and N must leave the question open, among them Alt+F3,
  // whose second code is that of 'j'.
  const ProgramRun run = RunHeadless(
      "wait 50 Enter wait 50 \"S\" wait 50 Esc wait 50 Esc \"x\" Alt+F3 shot asking wait 50 \"N\" "
      "wait 50 shot back wait 50 \"3\" wait 50 shot chosen wait 50 Esc wait 50 \"j\"");
  const std::vector<std::string> asking = ShotRows(run, "asking");
  // The prompt and the lower lines are black on black; only the question shows.
  EXPECT_EQ(asking[12], "");
  // Indices count from 0: 19 to 21 are the rows of F1, T and S, and 22 is the row of Esc, where
  // the question stands.
  EXPECT_EQ(asking[19], "");
  EXPECT_EQ(asking[20], "");
  EXPECT_EQ(asking[21], "");
  EXPECT_EQ(asking[22], kQuestion) << "Esc, x and Alt+F3 do not answer it";
  EXPECT_EQ(asking[23], kRule);
  const std::vector<std::string> back = ShotRows(run, "back");
  EXPECT_EQ(back[12], "Wähle aus (1 bis 7) !");
  EXPECT_EQ(back[19], " <F1> = Info") << "one blank before the '=' this time";
  EXPECT_EQ(back[20], " <T>   = Ton ausschalten (Ton ist eingeschaltet ♫ )");
  EXPECT_EQ(back[21], " <S>   = Standardreihenfolge (a²+b²+2ab) ändern");
  EXPECT_EQ(back[22], " <ESC> = Abbruch");
  // 78 is the capital N, so this slice holds just what the refusal draws again.
  const std::vector<std::string> redrawn = WritesUntil(EventsAfter(run, "key 78"), "shot back");
  EXPECT_TRUE(Contains(redrawn, "write 31 22 0x09 \"a\\xFD+b\\xFD+2ab\""));
  EXPECT_TRUE(Contains(redrawn, "write 1 13 0x8F \"W\\x84hle\""));
  // The menu's keys still work after it.
  EXPECT_EQ(Rows(run, "chosen")[6], "  Binome / sehr leicht ............. 3");
  // The number 3 stands on row 4 + 3 = 7. 0x6F is white on brown, and the blanks widen the mark to
  // columns 37 to 39.
  EXPECT_TRUE(Contains(WritesUntil(EventsAfter(run, "key 51")), "write 37 7 0x6F \" 3 \""));
}

TEST(Menu, TheAbortQuestionSoundsOnlyWhileSoundIsOn) {
  struct Case {
    std::string keys;
    bool heard;
  };
  // The question is asked from the menu with sound on, from the menu after t has switched it off,
  // and from the confirmation of a choice. In each case the keys end in the confirmation, where
  // the Esc and j added below end the program.
  for (const Case& c :
       {Case{"wait 50 Enter wait 50 Esc wait 50 \"n\" wait 50 \"7\"", true},
        Case{"wait 50 Enter wait 50 \"t\" wait 50 Esc wait 50 \"n\" wait 50 \"7\"", false},
        Case{"wait 50 Enter wait 50 \"7\" wait 50 Esc wait 50 \"n\"", true}}) {
    SCOPED_TRACE(c.keys);
    const ProgramRun run = RunHeadless(c.keys + " wait 50 Esc wait 50 \"j\"");
    // The slice starts at the first Esc, after t, so a tone made by switching the sound would not
    // count.
    const std::vector<std::string> events = EventsAfter(run, "key 27");
    const auto answer = std::find(events.begin(), events.end(), "key 110");
    // Counting stops at the answer n, and only whether there was a tone matters, not how many.
    const auto tones = std::count_if(events.begin(), answer,
                                     [](const std::string& e) { return e.rfind("tone ", 0) == 0; });
    EXPECT_EQ(tones > 0, c.heard);
    // The question was asked either way.
    EXPECT_TRUE(Contains(WritesUntil(events, "key 110"),
                         "write 2 23 0x0E \"Bitte Abbruch best\\x84tigen (j/n):        <<< ---- "
                         "<<<< ---- <<<<\""));
  }
}

TEST(Menu, KeysTheMenuDoesNotKnowChangeNothing) {
  // The final 2 proves that the menu is still reading keys; its key event also marks the end of
  // the stretch in which nothing may be written.
  const ProgramRun run = RunHeadless(
      "wait 50 Enter wait 50 \"8\" \"9\" \"0\" \"x\" \"j\" Space Enter Tab Backspace F2 F10 Alt+F1 "
      "Left Del \"\u00b2\" shot still wait 50 \"2\" wait 50 Esc wait 50 \"j\"");
  EXPECT_EQ(Rows(run, "still"), kMenuRows);
  // The rest of the prompt is the last thing the menu draws, so after it any write would come from
  // one of the keys.
  const std::vector<std::string> events = EventsAfter(run, "write 6 13 0x0F \" aus (1 bis 7) !\"");
  EXPECT_TRUE(WritesUntil(events, "key 50").empty());
  const auto keys = std::count_if(events.begin(), std::find(events.begin(), events.end(), "key 50"),
                                  [](const std::string& e) { return e.rfind("key ", 0) == 0; });
  // Nine keys give one code: 8, 9, 0, x, j, Space, Enter, Tab and Backspace. Six give two: F2,
  // F10, Alt+F1, Left, Del and ². That makes 9 + 12 = 21.
  EXPECT_EQ(keys, 9 + 2 * 6) << "every key read, extended keys (and ²) as pairs";
  EXPECT_TRUE(Contains(WritesUntil(EventsAfter(run, "key 50")), "write 37 6 0x6F \" 2 \""));
}

TEST(Menu, EachDigitStoresItsAreaAndDifficultyAndMarksItsNumber) {
  // Indexed by the digit less '1': 1 and 2 are the monomials with difficulties 1 and 2, and 3 to 7
  // are the binomials with 1 to 5. The digit 6 thus gives difficulty '4'.
  const std::string difficulties = "1212345";
  for (char digit = '1'; digit <= '7'; ++digit) {
    SCOPED_TRACE(digit);
    Session m(std::string("wait 10 \"") + digit + "\"");
    EXPECT_TRUE(m.started);
    // '9' is not a choice of the menu, so the level found afterwards must have been stored by
    // MainMenu.
    m.state.settings.level = '9';
    Program program = m.MakeProgram();
    MainMenu(program);
    EXPECT_EQ(m.state.settings.level, digit);
    EXPECT_EQ(m.state.settings.difficulty, difficulties[static_cast<std::size_t>(digit - '1')]);
    // Digit 1 is on row 5 and digit 7 on row 11.
    const int row = 4 + (digit - '0');
    for (int column = 37; column <= 39; ++column) {
      EXPECT_EQ(CellAt(m.platform.console, column, row).attribute, 0x6F);
    }
    EXPECT_EQ(CellAt(m.platform.console, 38, row).character, digit);
    // The cell before the mark keeps white on black, so the mark is no wider than three cells.
    EXPECT_EQ(CellAt(m.platform.console, 36, row).attribute, 0x0F);
    EXPECT_EQ(VisibleRowText(m.platform.console, 13), "") << "the prompt vanished";
    EXPECT_EQ(WhereY(m.platform), 12);
  }
}

TEST(Menu, TheMarkedNumberInItsThreeColourings) {
  struct Case {
    std::vector<std::string> args;
    std::string mark;     // the marked number's write
    std::string title;    // the first row's write
    std::string formula;  // the coloured formula
  };
  // The text is the same in the five cases and just the attribute in front differs. Its leading
  // blank separates the two when they are joined.
  const std::string title =
      " \"------------ KVADRUM 2 ------------------------ QUADRIEREN ---------------------\"";
  const std::vector<Case> cases = {
      // White on brown on a colour screen.
      {{},
       "write 37 9 0x6F \" 5 \"",
       "write 1 1 0x0E" + title,
       "write 31 22 0x02 \"a\\xFD+2ab+b\\xFD\""},
      // Black on light grey after a two-colour screen, where yellow is white.
      {{"--adapter=herc"},
       "write 37 9 0x70 \" 5 \"",
       "write 1 1 0x0F" + title,
       "write 31 22 0x0F \"a\\xFD+2ab+b\\xFD\""},
      {{"--adapter=cga"},
       "write 37 9 0x70 \" 5 \"",
       "write 1 1 0x0F" + title,
       "write 31 22 0x0F \"a\\xFD+2ab+b\\xFD\""},
      // White on light grey on a colour screen with the monochrome word.
      {{"SW"},
       "write 37 9 0x7F \" 5 \"",
       "write 1 1 0x0F" + title,
       "write 31 22 0x0F \"a\\xFD+2ab+b\\xFD\""},
      {{"--adapter=herc", "sw"},
       "write 37 9 0x70 \" 5 \"",
       "write 1 1 0x0F" + title,
       "write 31 22 0x0F \"a\\xFD+2ab+b\\xFD\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    const ProgramRun run = RunHeadless(
        "wait 50 Enter wait 50 \"5\" wait 50 shot chosen wait 50 Esc wait 50 \"j\"", c.args);
    EXPECT_EQ(run.exitCode, 0);
    // Key 13 is the Enter that leaves the title, so writes made before the menu are left out.
    const std::vector<std::string> writes = WritesUntil(EventsAfter(run, "key 13"));
    EXPECT_TRUE(Contains(writes, c.mark));
    EXPECT_TRUE(Contains(writes, c.title));
    EXPECT_TRUE(Contains(writes, c.formula));
    // The colouring must not touch the characters: index 8 is row 9, the line of choice 5.
    EXPECT_EQ(Rows(run, "chosen")[8], "  Binome / mittel .................. 5");
  }
}

TEST(ConfirmChoice, TheQuestionInTheRuleUnderTheMenu) {
  // x and F1 must leave the question open, and n must lead back to the menu.
  const ProgramRun run = RunHeadless(
      "wait 50 Enter wait 50 \"4\" wait 50 shot asking wait 50 \"x\" F1 wait 50 \"n\" wait 50 "
      "shot again wait 50 Esc wait 50 \"j\"");
  EXPECT_EQ(Rows(run, "asking"),
            MenuRowsWith({{12, ""},
                          {19, ""},
                          {20, ""},
                          {21, ""},
                          {23, std::string(59, '-') + " Ok (j/n)? " + std::string(10, '-')}}));
  // The chosen number white on brown; the prompt and the lines of F1, T and S gone
  // (written again in black); the question white in the yellow rule, blinking.
  const RgbImage asking = ReadShot(run.shotsDir, "asking");
  // This is not an Ink set, because the background of the marked cells is brown, 6, and no black
  // remains in them.
  EXPECT_EQ(CellColours(asking, 37, 8, 3), (std::set<int>{6, 15}));
  EXPECT_EQ(CellColours(asking, 1, 8, 36), Ink(15));
  for (int row : {13, 20, 21, 22}) EXPECT_EQ(CellColours(asking, 1, row, 80), kBlank) << row;
  EXPECT_EQ(CellColours(asking, 2, 23, 79), Ink(15)) << "<ESC> = Abbruch stays";
  // The question's 11 characters fill columns 60 to 70. The rule keeps 59 dashes before it and 10
  // after it: 59 + 11 + 10 = 80.
  EXPECT_EQ(CellColours(asking, 60, 24, 11), Ink(15));
  EXPECT_EQ(CellColours(asking, 1, 24, 59), Ink(14));
  EXPECT_EQ(CellColours(asking, 71, 24, 10), Ink(14));
  const std::vector<std::string> shown = WritesUntil(EventsAfter(run, "key 52"), "shot asking");
  EXPECT_TRUE(Contains(shown, "write 60 24 0x8F \" Ok (j/n)? \""));
  EXPECT_TRUE(Contains(shown, "write 1 13 0x0F \"" + std::string(43, ' ') + "\""))
      << "the prompt blanked";
  // Every key mends row 23; F1 is two keys here and neither shows the info page.
  const std::vector<std::string> keys = EventsAfter(run, "shot asking");
  // x gives one code and F1 two, hence 3. The mending that follows n lies beyond the end of the
  // range.
  EXPECT_EQ(std::count(keys.begin(), std::find(keys.begin(), keys.end(), "key 110"),
                       "write 2 23 0x0F \"<ESC> = Abbruch\""),
            3);
  // n: the menu anew, without a marked number.
  EXPECT_EQ(Rows(run, "again"), kMenuRows);
  const RgbImage again = ReadShot(run.shotsDir, "again");
  ExpectMenuColours(again, 2);
  EXPECT_EQ(CellColours(again, 37, 8, 3), Ink(15)) << "the 4 no longer marked";
}

TEST(ConfirmChoice, AltKeyPairsCountByTheirSecondCode) {
  // Alt+F7's second code is 'n', Alt+F3's is 'j'.
  const ProgramRun run = RunHeadless(
      "wait 50 Enter wait 50 \"6\" wait 50 Alt+F7 wait 50 \"6\" wait 50 Alt+F3 wait 50 Esc wait 50 "
      "\"j\" wait 50 "
      "shot results wait 50 Esc");
  EXPECT_EQ(run.exitCode, 0);
  const std::vector<std::string> events = EventsWithoutTime(run);
  const std::string mend = "write 2 23 0x0F \"<ESC> = Abbruch\"";
  // An extended key arrives as 0 and then its second code, and row 23 is written after both. The
  // four events must follow each other directly, so that a plain n or j could not pass for the
  // pair.
  const std::vector<std::string> no = {"key 0", mend, "key 110", mend};
  const std::vector<std::string> yes = {"key 0", mend, "key 106", mend};
  const auto atNo = std::search(events.begin(), events.end(), no.begin(), no.end());
  ASSERT_NE(atNo, events.end());
  // The search starts at the refusal, so the acceptance must come after it.
  const auto atYes = std::search(atNo, events.end(), yes.begin(), yes.end());
  ASSERT_NE(atYes, events.end());
  EXPECT_EQ(std::count(atNo, atYes, "write 37 10 0x6F \" 6 \""), 1) << "chosen again after n";
  // The title opens graphics too, but before this point, so one opening from here on is the
  // exercise itself.
  EXPECT_EQ(std::count(atYes, events.end(), "graphics 640x480"), 1) << "the exercise started";
  EXPECT_NE(ReadFile(run.shotsDir + "/results.txt").find(" Schwierigkeitsgrad:    schwer"),
            std::string::npos);
}

TEST(ConfirmChoice, EscThenNLeavesTheBlinkingQuestionAgain) {
  // Esc is pressed in the confirmation this time, so n must lead back to the confirmation and not
  // to the menu.
  const ProgramRun run = RunHeadless(
      "wait 50 Enter wait 50 \"1\" wait 50 Esc wait 50 shot asking wait 50 \"n\" wait 50 shot back "
      "wait 50 \"j\" wait 50 Esc wait 50 Esc");
  const std::vector<std::string> asking = ShotRows(run, "asking");
  EXPECT_EQ(asking[22], kQuestion);
  EXPECT_EQ(asking[23], kRule) << "the rule mended under the question";
  const RgbImage askingShot = ReadShot(run.shotsDir, "asking");
  EXPECT_EQ(CellColours(askingShot, 1, 24, 80), Ink(14)) << "the mended rule all yellow";
  EXPECT_EQ(CellColours(askingShot, 2, 23, 79), Ink(14)) << "the question";
  const std::vector<std::string> back = ShotRows(run, "back");
  EXPECT_EQ(back[22], " <ESC> = Abbruch") << "the question erased";
  EXPECT_EQ(back[23], std::string(59, '-') + " Ok (j/n)? " + std::string(10, '-'));
  const RgbImage backShot = ReadShot(run.shotsDir, "back");
  EXPECT_EQ(CellColours(backShot, 2, 23, 15), Ink(15));
  // The question is longer than the 15 characters of the Esc line, so columns 17 to 80 must be
  // cleared as well.
  EXPECT_EQ(CellColours(backShot, 17, 23, 64), kBlank);
  EXPECT_EQ(CellColours(backShot, 60, 24, 11), Ink(15));
  EXPECT_TRUE(Contains(WritesUntil(EventsAfter(run, "key 110"), "shot back"),
                       "write 60 24 0x8F \" Ok (j/n)? \""))
      << "blinking again";
  // j after it still starts the exercise.
  EXPECT_EQ(Events(run, "graphics").size(), 4u) << "title and exercise, each opened and closed";
}

TEST(ConfirmAbort, JEndsTheProgramFromTheMenuAndFromTheConfirmation) {
  // Each script has one more key after the answer, which must stay unread. In the third, a small j
  // follows the capital J, so reading on would make 106 the last key and not 74.
  for (const char* keys : {"wait 50 Enter wait 50 Esc wait 50 \"j\" wait 50 \"3\"",
                           "wait 50 Enter wait 50 Esc wait 50 \"J\" wait 50 \"3\"",
                           "wait 50 Enter wait 50 \"3\" wait 50 Esc wait 50 \"J\" wait 50 \"j\""}) {
    SCOPED_TRACE(keys);
    const ProgramRun run = RunHeadless(keys);
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> events = EventsWithoutTime(run);
    const std::string farewell = "write 1 2 0x0E \"Besuch mich bald wieder,   Servus !\"";
    EXPECT_EQ(std::count(events.begin(), events.end(), farewell), 2)
        << "the farewell exit, then the exit handler";
    // A second opening would mean that the exercise had been started.
    EXPECT_EQ(std::count(events.begin(), events.end(), "graphics 640x480"), 1) << "title only";
    EXPECT_EQ(events.back(), "exit 0");
    std::vector<std::string> keysRead;
    std::copy_if(events.begin(), events.end(), std::back_inserter(keysRead),
                 [](const std::string& e) { return e.rfind("key ", 0) == 0; });
    // back() on an empty list is undefined, so the test must stop here if no key was read.
    ASSERT_FALSE(keysRead.empty());
    EXPECT_EQ(keysRead.back(),
              std::string(keys).find("\"J\"") != std::string::npos ? "key 74" : "key 106")
        << "nothing is read after the answer";
  }
}

TEST(RunMenuLoop, PreparesTheBudgetAfterEachPassAndTakesTheStartAtItsEnd) {
  // The first 4 is refused with n and the second accepted with j, so the loop makes two passes.
  // The waits add up to 1500 + 3 x 1000 = 4500.
  Session m("wait 1500 \"4\" wait 1000 \"n\" wait 1000 \"4\" wait 1000 \"j\"");
  EXPECT_TRUE(m.started);
  // Values a fresh session would hardly hold, so that the results can be traced to the loop: 2.5
  // must lead to a rate of 7.5, and the 9 must be replaced by 1.
  m.state.tempo.gaugeRateBase = 2.5;
  m.state.tempo.penaltyFactor = 9;
  Program program = m.MakeProgram();
  RunMenuLoop(program);
  // 4500 milliseconds after ten o'clock is 4.5 seconds; the half is dropped, which leaves 36004.
  EXPECT_EQ(m.state.tempo.exerciseStart, 10 * 3600.0 + 4) << "whole seconds of the time of day";
  // Three times the base of 2.5. After two passes it is still the threefold, so the passes do not
  // build on each other.
  EXPECT_EQ(m.state.tempo.gaugeRate, 7.5);
  EXPECT_EQ(m.state.tempo.penaltyFactor, 1);
  EXPECT_EQ(m.state.settings.level, '4');
  EXPECT_EQ(m.state.settings.difficulty, '2');
}

}  // namespace
}  // namespace kv::test
