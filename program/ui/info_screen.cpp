// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "ui/info_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "colour/palette.h"
#include "state/program.h"
#include "ui/colour_scheme.h"

namespace kv {
namespace {

constexpr int kRowLength = 79;
// The double horizontal line of code page 437. Like the umlauts in the rows it is a single byte,
// so a string's size is also its width in columns.
constexpr char kDoubleRule = '\xCD';

// One row of the page. For the rows made by RuleRow's switch only the colour flag counts; their
// blanks and text here are not used.
struct InfoRow {
  int leadingBlanks;
  std::string_view text;
  bool yellow;
};

// Rows 1 to 24; the rules of rows 1, 22 and 24 are made by RuleRow.
constexpr std::array<InfoRow, 24> kInfoRows = {{
    {0, "", true},
    {0, "", false},
    {1, "KVADRUM2 ist ein Trainingsprogramm, kein Lehrprogramm. Trainiert wird das", false},
    {1, "Quadrieren von Monomen und Binomen mit ganzzahligen Koeffizienten.", false},
    {0, "", false},
    {1, "Das Programm verlangt, da\xE1 alle eingetippten Monome geordnet sind. Zuerst", false},
    {1, "ist die ausgerechnete Zahl einzugeben, dann kommen die Potenzen der Variablen", false},
    {1, "in alphabetischer Reihenfolge. Beim Quadrieren von Binomen ist die geforderte", false},
    {1, "Ordnung weniger streng; das doppelte Produkt (\"2ab\") darf nur als 2. oder 3.", false},
    {1, "Summand vorkommen, nicht jedoch in f\x81hrender Position. Richtige, aber nicht", false},
    {1, "geordnete Terme werden als richtig ausgewiesen, das Programm geht aber nicht", false},
    {1, "weiter und wartet auf den geordneten Ausdruck.", false},
    {1,
     "Die Eingabe der Zahlen und Buchstaben erfolgt wie \x81"
     "blich \x81"
     "ber die Tastatur,",
     false},
    {1, "die Hochzahlen werden aber mit den Funktionstasten F1 bis F9 eingegeben.", false},
    {1, "Dabei ist F2=hoch 2, F3=hoch 3,.....F9=hoch 9. H\x94here Potenzen kommen im", false},
    {1, "Programm nicht vor.", false},
    {0, "", false},
    {1, "KVADRUM2 ist freie Software: Es darf nach der GNU GPL, Version 2 oder sp\x84ter,", false},
    {1, "weitergegeben und ver\x84ndert werden. Das Programm kommt OHNE JEDE GARANTIE.", false},
    {1, "Viel Spa\xE1 mit KVADRUM2 w\x81nschen", true},
    {40, "die Autoren", false},
    {0, "", true},
    {1, "Schriften: nach den Hershey-Fontdaten (A. V. Hershey, NBS) und GNU Unifont", false},
    {0, "", true},
}};

// Runs at compile time and protects InfoRowText, whose resize would silently cut off a longer row.
// The row "die Autoren", for example, needs 40 + 11 = 51 columns.
constexpr bool RowsFit() {
  for (const InfoRow& row : kInfoRows) {
    if (row.leadingBlanks + static_cast<int>(row.text.size()) > kRowLength) return false;
  }
  return true;
}
static_assert(RowsFit(), "every row of the info page fits into 79 characters");

std::string Rule(int length) {
  return std::string(static_cast<std::size_t>(length), kDoubleRule);
}

// The row's 79 characters.
std::string InfoRowText(int row) {
  switch (row) {
    case 1:
      // The parts must add up to 79, since these rows bypass the padding below: 26 + 25 + 28 here,
      // and 62 + 7 + 10 in row 22.
      return Rule(26) + " PROGRAMMKURZINFORMATION " + Rule(28);
    case 22:
      return Rule(62) + "<ENTER>" + Rule(10);
    case 24:
      return Rule(kRowLength);
    default:
      break;
  }
  // Rows count from 1, the array from 0.
  const InfoRow& r = kInfoRows[static_cast<std::size_t>(row - 1)];
  std::string text(static_cast<std::size_t>(r.leadingBlanks), ' ');
  text += r.text;
  text.resize(kRowLength, ' ');
  return text;
}

// The BIOS keyboard buffer is a ring that counts as empty when head and tail are equal, so setting
// both to its start drops whatever was waiting.
void EmptyBiosBuffer(Platform& p) {
  SetBiosWord(p, kBiosBufferHead, kBiosBufferStart);
  SetBiosWord(p, kBiosBufferTail, kBiosBufferStart);
}

}  // namespace

void InfoScreen(Program& program) {
  Platform& p = program.platform;
  const ProgramState& s = program.state;
  const uint8_t yellow = ColourScheme::Yellow(s.display, program.metrics);
  ClrScr(p);
  GotoXY(p, 1, 1);
  TextBackground(p, kBlack);
  // 79 characters and a blank fill each row; the wrap takes the cursor on, and
  // after row 24 it stands on row 25 without a scroll.
  for (int row = 1; row <= 24; ++row) {
    TextColor(p, kInfoRows[static_cast<std::size_t>(row - 1)].yellow ? yellow : kWhite);
    Write(p, InfoRowText(row) + " ");
  }
  TextColor(p, ColourScheme::LightRed(s.display, program.metrics));
  // Writes over part of row 15 in another colour. After one blank and the ten characters of "Dabei
  // ist " the formula begins in column 12, so text and position must change together.
  GotoXY(p, 12, 15);
  WriteLn(p, "F2=hoch 2, F3=hoch 3,.....F9=hoch 9");
  TextColor(p, yellow);
  GotoXY(p, 2, 3);
  WriteLn(p, "KVADRUM2");
  // Column 63 follows the 62 rule characters of row 22, so "<TASTE>" exactly covers the equally
  // long "<ENTER>".
  GotoXY(p, 63, 22);
  // Adding 128 sets the blink bit of the text attribute: colour 15 becomes 143. The plain colour
  // is set again afterwards so that later text does not blink.
  TextColor(p, s.display.foreColour + 128);
  Write(p, "<TASTE>");
  TextColor(p, s.display.foreColour);
  WaitForAnyKey(p);
}

void WaitForAnyKey(Platform& p) {
  // The shift states are noted once before the wait. Any difference ends it, so releasing a key
  // that was held down at the start counts as well.
  const uint8_t shift1 = BiosByte(p, kBiosShiftState1);
  const uint8_t shift2 = BiosByte(p, kBiosShiftState2);
  EmptyBiosBuffer(p);
  for (;;) {
    // Shift and lock keys put no code into the keyboard buffer, so they are noticed only by
    // comparing the state bytes.
    if (BiosByte(p, kBiosShiftState1) != shift1 || BiosByte(p, kBiosShiftState2) != shift2) break;
    if (KeyPressedIdlingUntilInput(p)) break;
  }
  // The loop only sees that a key is waiting and does not read it. Left in the buffer, a "3"
  // pressed to leave the page would go on to the menu and choose an item there.
  EmptyBiosBuffer(p);
}

}  // namespace kv
