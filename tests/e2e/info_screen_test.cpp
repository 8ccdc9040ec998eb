// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The info page, reached with F1 from the menu, and the wait that ends it.
#include "ui/info_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "keys/keyboard.h"
#include "support/machine/png.h"
#include "support/machine/program_run.h"
#include "support/program/session.h"

namespace kv::test {
namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::string kToInfo = "wait 50 Enter wait 50 F1 ";
const std::string kEnd = " wait 50 Esc wait 50 \"j\"";

const std::vector<std::string> kInfoRows = {
    Repeat("═", 26) + " PROGRAMMKURZINFORMATION " + Repeat("═", 28),
    "",
    " KVADRUM2 ist ein Trainingsprogramm, kein Lehrprogramm. Trainiert wird das",
    " Quadrieren von Monomen und Binomen mit ganzzahligen Koeffizienten.",
    "",
    " Das Programm verlangt, daß alle eingetippten Monome geordnet sind. Zuerst",
    " ist die ausgerechnete Zahl einzugeben, dann kommen die Potenzen der Variablen",
    " in alphabetischer Reihenfolge. Beim Quadrieren von Binomen ist die geforderte",
    " Ordnung weniger streng; das doppelte Produkt (\"2ab\") darf nur als 2. oder 3.",
    " Summand vorkommen, nicht jedoch in führender Position. Richtige, aber nicht",
    " geordnete Terme werden als richtig ausgewiesen, das Programm geht aber nicht",
    " weiter und wartet auf den geordneten Ausdruck.",
    " Die Eingabe der Zahlen und Buchstaben erfolgt wie üblich über die Tastatur,",
    " die Hochzahlen werden aber mit den Funktionstasten F1 bis F9 eingegeben.",
    " Dabei ist F2=hoch 2, F3=hoch 3,.....F9=hoch 9. Höhere Potenzen kommen im",
    " Programm nicht vor.",
    "",
    " KVADRUM2 ist freie Software: Es darf nach der GNU GPL, Version 2 oder später,",
    " weitergegeben und verändert werden. Das Programm kommt OHNE JEDE GARANTIE.",
    " Viel Spaß mit KVADRUM2 wünschen",
    "                                        die Autoren",
    Repeat("═", 62) + "<TASTE>" + Repeat("═", 10),
    " Schriften: nach den Hershey-Fontdaten (A. V. Hershey, NBS) und GNU Unifont",
    Repeat("═", 79),
    ""};

TEST(InfoScreen, TheWholePageWithItsColoursAndOverwrites) {
  const ProgramRun run =
      RunHeadless(kToInfo + "wait 50 shot info wait 50 \"q\" wait 50 shot menu" + kEnd);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Rows(run, "info"), kInfoRows);
  // Rows 1, 20, 22 and 24 in yellow, the others white, with three places written
  // over: the exponent keys in red, the name in yellow, the key prompt blinking.
  const RgbImage shot = ReadShot(run.shotsDir, "info");
  ASSERT_EQ(shot.width, 80 * kTextCellWidth);
  auto ink = [](int colour) { return std::set<int>{0, colour}; };
  for (int row = 1; row <= 24; ++row) {
    SCOPED_TRACE(row);
    const int colour = row == 1 || row == 20 || row == 22 || row == 24 ? 14 : 15;
    if (kInfoRows[static_cast<std::size_t>(row - 1)].empty()) {
      EXPECT_EQ(CellColours(shot, 1, row, 80), std::set<int>{0});
    } else if (row == 3) {
      EXPECT_EQ(CellColours(shot, 2, 3, 8), ink(14)) << "KVADRUM2";
      EXPECT_EQ(CellColours(shot, 10, 3, 71), ink(15));
    } else if (row == 15) {
      EXPECT_EQ(CellColours(shot, 1, 15, 11), ink(15));
      EXPECT_EQ(CellColours(shot, 12, 15, 35), ink(12)) << "F2=hoch 2, F3=hoch 3,.....F9=hoch 9";
      EXPECT_EQ(CellColours(shot, 47, 15, 34), ink(15));
    } else if (row == 22) {
      EXPECT_EQ(CellColours(shot, 1, 22, 62), ink(14));
      EXPECT_EQ(CellColours(shot, 63, 22, 7), ink(15)) << "<TASTE>";
      EXPECT_EQ(CellColours(shot, 70, 22, 11), ink(14));
    } else {
      EXPECT_EQ(CellColours(shot, 1, row, 80), ink(colour));
    }
  }
  EXPECT_EQ(CellColours(shot, 1, 25, 80), std::set<int>{0});
  std::vector<TraceLine> page;
  for (std::size_t i = FindLine(run, "key 59"); i < run.events.size(); ++i) {
    if (run.events[i].body == "shot info") break;
    if (run.events[i].event == "write") page.push_back(run.events[i]);
  }
  EXPECT_EQ(std::ranges::count(page, std::string("write 63 22 0x8F \"<TASTE>\""), &TraceLine::body),
            1)
      << "blinking";
  // 80 characters a row, the last a blank: each row begins in column 1 of the next,
  // nothing scrolls.
  int rows = 0;
  for (const TraceLine& t : page) {
    if (t.Column() != 1) continue;
    ++rows;
    EXPECT_EQ(t.text.size(), 80u) << t.line;
    EXPECT_EQ(t.text.back(), ' ') << t.line;
  }
  EXPECT_EQ(rows, 24);
  // The key that ended the page went with it; the menu is drawn anew.
  EXPECT_FALSE(Contains(EventsWithoutTime(run), "key 113"));
  const std::vector<std::string> menu = Rows(run, "menu");
  ASSERT_EQ(menu.size(), 25u);
  EXPECT_EQ(menu[0],
            "------------ KVADRUM 2 ------------------------ QUADRIEREN ---------------------");
  EXPECT_EQ(menu[19], " <F1>  = Info");
}

TEST(InfoScreen, AllWhiteAfterATwoColourScreen) {
  const ProgramRun run = RunHeadless(kToInfo + "wait 50 \"q\"" + kEnd, {"--adapter=herc"});
  const std::vector<std::string> events = EventsAfter(run, "key 59");
  EXPECT_TRUE(Contains(events, "write 12 15 0x0F \"F2=hoch 2, F3=hoch 3,.....F9=hoch 9\""));
  EXPECT_TRUE(Contains(events, "write 2 3 0x0F \"KVADRUM2\""));
  EXPECT_TRUE(Contains(events, "write 63 22 0x8F \"<TASTE>\""));
  for (const std::string& e : events) {
    if (e == "key 113") break;
    EXPECT_EQ(e.find(" 0x0E "), std::string::npos) << e;
  }
}

// The page stays until the token after the wait: a shift change or a key, never
// a key that was typed while the page was drawn. That key, and the one that
// ends the page, reach no screen.
TEST(InfoScreen, EndsOnAnyKeyOrShiftChangeAndDropsTypeAhead) {
  for (const char* ending : {"ahead \"5\" wait 200 Shift", "ahead F5 wait 200 CapsLock",
                             "wait 200 \"5\"", "wait 200 F5", "ahead Esc wait 200 Shift"}) {
    SCOPED_TRACE(ending);
    const ProgramRun run =
        RunHeadless(kToInfo + std::string(ending) + " wait 50 \"3\" wait 50 shot chosen" + kEnd);
    EXPECT_EQ(run.exitCode, 0);
    int64_t f1 = -1;
    int64_t menuAgain = -1;
    bool pageDrawn = false;
    std::vector<std::string> keysAfter;
    for (const TraceLine& t : run.events) {
      if (t.body == "key 59") f1 = t.ms;
      if (f1 < 0) continue;
      if (t.body.starts_with("write 63 22 0x8F")) pageDrawn = true;
      if (pageDrawn && menuAgain < 0 && t.event == "clear") menuAgain = t.ms;
      if (t.event == "key" && t.body != "key 59") keysAfter.push_back(t.body);
    }
    EXPECT_TRUE(pageDrawn);
    EXPECT_GE(menuAgain - f1, 200) << "the page waited for the token after the wait";
    EXPECT_LT(menuAgain - f1, 230);
    ASSERT_FALSE(keysAfter.empty());
    EXPECT_EQ(keysAfter.front(), "key 51") << "the next key read is the menu's 3";
    EXPECT_EQ(Rows(run, "chosen")[6], "  Binome / sehr leicht ............. 3");
  }
}

// A backend whose keyboard interrupt changes the second shift byte on the fifth
// idle test; the buffer already holds a key when the wait begins.
class ShiftByteBackend final : public Backend {
 public:
  int64_t NowMs() override { return 0; }
  TimeOfDay ClockTime() override { return {}; }
  void Delay(Platform&, int) override {}
  void IdleKeyTest(Platform& p) override {
    ++idleTests;
    if (idleTests == 5) SetBiosByte(p, kBiosShiftState2, BiosByte(p, kBiosShiftState2) ^ 0x02);
    if (idleTests > 1000) PushKey(p, 'z', 0x2C);  // ends a wait that missed the change
  }
  void WaitForInput(Platform& p) override { IdleKeyTest(p); }

  int idleTests = 0;
};

TEST(WaitForAnyKey, EndsOnTheSecondShiftByteWithTheBufferEmptied) {
  ShiftByteBackend backend;
  Platform platform;
  InitPlatform(platform, backend, Adapter::Vga);
  PushKey(platform, 'a', 0x1E);
  PushKey(platform, 'b', 0x30);
  WaitForAnyKey(platform);
  EXPECT_EQ(backend.idleTests, 5) << "the keys typed before did not end it";
  EXPECT_TRUE(BufferEmpty(platform));
  EXPECT_EQ(BiosWord(platform, kBiosBufferHead), kBiosBufferStart);
  EXPECT_EQ(BiosWord(platform, kBiosBufferTail), kBiosBufferStart);
}

}  // namespace
}  // namespace kv::test
