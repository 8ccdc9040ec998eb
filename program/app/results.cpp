// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "app/results.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "colour/palette.h"
#include "numbers/nearest.h"
#include "services/services.h"
#include "state/program.h"
#include "tempo/time_budget.h"
#include "ui/colour_scheme.h"

namespace kv {
namespace {

struct LevelNames {
  std::string_view area;
  std::string_view difficulty;
};

// Indexed by the level digit minus one.
constexpr std::array<LevelNames, 7> kLevelNames = {{
    {"Monome", "sehr leicht"},
    {"Monome", "leicht"},
    {"Binome", "sehr leicht"},
    {"Binome", "leicht"},
    {"Binome", "mittel  "},
    {"Binome", "schwer "},
    {"Binome", "Profis "},
}};

LevelNames NamesOf(char level) {
  // The level is a digit character, not a number: '3' picks index 2, Binome and sehr leicht.
  // Anything outside '1' to '7' gives two empty names instead of reading past the table.
  if (level < '1' || level > '7') return {};
  return kLevelNames[static_cast<std::size_t>(level - '1')];
}

// Right-aligned in `width` columns; a wider number takes the room it needs.
std::string RightAligned(int value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

// Shared with the recorder, so the screen and the history show the same share. No attempts give 0
// instead of a division by zero; 2 of 3 gives 66.67, rounded to 67. The clamp keeps the result a
// percentage whatever the counts are.
int ResultsPercentage(int accepted, int attempted) {
  if (attempted == 0) return 0;
  return std::clamp(Nearest(accepted * 100.0 / attempted), 0, 100);
}

namespace {

void WriteRule(Platform& p, int row) {
  GotoXY(p, 2, row);
  // Starting in column 2, the 78 dashes end in column 79.
  WriteLn(p, std::string(78, '-'));
}

void DrawResults(Program& program) {
  Platform& p = program.platform;
  const ProgramState& s = program.state;
  const uint8_t highlight = ColourScheme::Yellow(s.display, program.metrics);
  // Time is measured to the last tick, so waiting on this screen does not add to it.
  const double elapsed = SecondsBetween(s.tempo.exerciseStart, s.tempo.lastTick);
  const double minutes = std::trunc(elapsed / 60.0);
  // The remainder after whole minutes: 754 seconds become 12 minutes and 34 seconds.
  const double seconds = std::trunc(elapsed - minutes * 60.0);
  const LevelNames names = NamesOf(s.settings.level);

  TextColor(p, highlight);
  GotoXY(p, 2, 2);
  // The escape is the code page 437 byte for ä; it ends before the t, which is not a hex digit.
  WriteLn(p, "Notiere deine Erfolge zum sp\x84teren Vergleich! ");
  GotoXY(p, 2, 7);
  WriteLn(p, "                                Erfolgsbilanz");
  WriteRule(p, 9);

  GotoXY(p, 2, 10);
  TextColor(p, kWhite);
  // One blank more for two-digit minutes keeps them starting in column 25.
  Write(p, minutes > 9 ? "Deine Zeit:           " : "Deine Zeit:          ");
  TextColor(p, highlight);
  WriteLn(p, RightAligned(static_cast<int>(minutes), 3) + " Min " +
                 RightAligned(static_cast<int>(seconds), 2) + " Sec ");

  TextColor(p, kWhite);
  GotoXY(p, 2, 11);
  WriteLn(p, "Trainingsgebiet:       " + std::string(names.area));
  GotoXY(p, 2, 12);
  WriteLn(p, "Schwierigkeitsgrad:    " + std::string(names.difficulty));

  GotoXY(p, 2, 13);
  Write(p, "Erreichte Tempostufe:  ");
  // Level 6 is the top, the same value that RecordExerciseEnd takes for TopTempo, and is shown as
  // a word instead of a number.
  if (s.tempo.tempoLevel < 6) {
    WriteLn(p, std::to_string(s.tempo.tempoLevel));
  } else {
    TextColor(p, highlight);
    Write(p, "MAXIMUM");
    TextColor(p, kWhite);
    WriteLn(p);
  }

  GotoXY(p, 2, 14);
  Write(p, "Richtige Eingaben:     ");
  TextColor(p, highlight);
  WriteLn(p,
          std::to_string(ResultsPercentage(s.tally.linesAccepted, s.tally.linesAttempted)) + " %");
  WriteRule(p, 15);

  TextColor(p, kWhite);
  GotoXY(p, 10, 22);
  WriteLn(p, "<ENTER> = Zum Hauptmenu");
  GotoXY(p, 50, 22);
  WriteLn(p, "<ESC> = Programmende");
}

}  // namespace

void ShowResults(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  ClrScr(p);
  TextBackground(p, kBlack);
  TextColor(p, s.display.foreColour);
  DrawResults(program);

  // Keys left over from the exercise would otherwise close the results before they can be read.
  FlushKeyboard(program.platform);
  uint8_t key = 0;
  for (;;) {
    key = ReadKey(p);
    // An extended key arrives as 0 followed by a second code; left unread, that code would be
    // taken for a key of its own.
    if (key == 0) {
      ReadKey(p);  // the second code of an extended key, ignored with it
      continue;
    }
    if (key == kKeyEnter || key == kKeyEsc) break;
  }
  // Set for both keys: ENTER makes it false and RunMainLoop goes back to the menu, ESC ends its
  // loop.
  s.flow.quitRequested = key == kKeyEsc;
  if (s.flow.quitRequested) {
    ClrScr(p);
    GotoXY(p, 60, 22);
    Write(p, "Servus !");
  }
  ClrScr(p);
}

}  // namespace kv
