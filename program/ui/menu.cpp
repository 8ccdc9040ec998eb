// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "ui/menu.h"

#include <array>
#include <string>
#include <string_view>

#include "budget/time_budget.h"
#include "colour/palette.h"
#include "services/services.h"
#include "state/program.h"
#include "ui/colour_scheme.h"
#include "ui/info_screen.h"
#include "ui/tunes.h"

namespace kv {
namespace {

struct MenuItem {
  std::string_view text;
  char difficulty;
};

// Indexed by the item's digit minus one; each text ends with its digit in its
// 36th character.
constexpr std::array<MenuItem, 7> kMenuItems = {{
    {"Monome / sehr leicht ............. 1", '1'},
    {"Monome / leicht .................. 2", '2'},
    {"Binome / sehr leicht ............. 3", '1'},
    {"Binome / leicht .................. 4", '2'},
    {"Binome / mittel .................. 5", '3'},
    {"Binome / schwer .................. 6", '4'},
    {"Binome / Profis .................. 7", '5'},
}};

constexpr std::string_view kHeading = "T R A I N I N G S G E B I E T:";
constexpr std::string_view kPromptWord = "W\x84hle";
constexpr std::string_view kPromptRest = " aus (1 bis 7) !";
constexpr std::string_view kPromptWhole = "W\x84hle aus (1 bis 7) !";
constexpr std::string_view kInfoLine = "<F1>  = Info";
constexpr std::string_view kInfoLineRedrawn = "<F1> = Info";
constexpr std::string_view kAbortLine = "<ESC> = Abbruch";
constexpr std::string_view kOkPrompt = " Ok (j/n)? ";
constexpr std::string_view kAbortQuestion =
    "Bitte Abbruch best\x84tigen (j/n):        <<< ---- <<<< ---- <<<<";
static_assert(kAbortQuestion.size() == 62);

constexpr int kTitleRow = 1;
constexpr int kFirstItemRow = 5;  // the item of digit d stands on row 4 + d
constexpr int kInfoRow = 20;
constexpr int kSoundRow = 21;
constexpr int kOrderRow = 22;
constexpr int kAbortRow = 23;
constexpr int kRuleRow = 24;
constexpr int kOkColumn = 60;
constexpr int kFormulaColumn = 31;

std::string_view SoundLine(bool soundOn) {
  return soundOn ? "<T>   = Ton ausschalten (Ton ist eingeschaltet \x0E )"
                 : "<T>   = Ton einschalten (Ton ist ausgeschaltet - )";
}

std::string_view OrderLine(bool middleTermSecond) {
  return middleTermSecond ? "<S>   = Standardreihenfolge (a\xFD+2ab+b\xFD) \x84ndern "
                          : "<S>   = Standardreihenfolge (a\xFD+b\xFD+2ab) \x84ndern ";
}

std::string TitleLine() {
  return std::string(12, '-') + " KVADRUM 2 " + std::string(24, '-') + " QUADRIEREN " +
         std::string(21, '-');
}

// The order line from column 2 of its row, its formula written over itself in
// the formula's own colour; white again afterwards.
void WriteOrderLineWithFormula(Program& program, bool middleTermSecond) {
  Platform& p = program.platform;
  const std::string_view line = OrderLine(middleTermSecond);
  GotoXY(p, 2, kOrderRow);
  Write(p, line);
  const uint8_t colour = middleTermSecond
                             ? ColourScheme::Green(program.state.display, program.metrics)
                             : ColourScheme::LightBlue(program.state.display, program.metrics);
  TextColor(p, colour);
  GotoXY(p, kFormulaColumn, kOrderRow);
  Write(p, line.substr(kFormulaColumn - 2, 9));
  TextColor(p, kWhite);
}

// The text in the standard colour, blinking; the colour stays the standard one.
void WriteBlinking(Platform& p, const DisplayState& display, std::string_view text) {
  TextColor(p, display.foreColour + 128);
  Write(p, text);
  TextColor(p, display.foreColour);
}

void WritePrompt(Platform& p, const DisplayState& display) {
  WriteBlinking(p, display, kPromptWord);
  Write(p, kPromptRest);
}

void WriteBlinkingOk(Platform& p, const DisplayState& display) {
  GotoXY(p, kOkColumn, kRuleRow);
  WriteBlinking(p, display, kOkPrompt);
}

// Draws the whole menu and returns the row of its prompt.
int DrawMainMenu(Program& program) {
  Platform& p = program.platform;
  const ProgramState& s = program.state;
  TextBackground(p, kBlack);
  ClrScr(p);
  TextColor(p, ColourScheme::Yellow(s.display, program.metrics));
  // The rule goes in on the last row: its wrap scrolls it up to row 24 and
  // leaves row 25 empty, before anything else is drawn.
  GotoXY(p, 1, kConsoleRows);
  Write(p, std::string(kConsoleColumns, '-'));
  GotoXY(p, 1, kTitleRow);
  Write(p, TitleLine());
  WriteLn(p);
  WriteLn(p, kHeading);
  WriteLn(p);
  TextColor(p, kWhite);
  for (const MenuItem& item : kMenuItems) WriteLn(p, std::string("  ") + std::string(item.text));
  const int listEndColumn = WhereX(p);
  const int listEndRow = WhereY(p);
  GotoXY(p, 2, kInfoRow);
  Write(p, kInfoLine);
  GotoXY(p, 2, kAbortRow);
  Write(p, kAbortLine);
  GotoXY(p, 2, kSoundRow);
  Write(p, SoundLine(s.settings.soundOn));
  WriteOrderLineWithFormula(program, s.settings.middleTermSecond);
  GotoXY(p, listEndColumn, listEndRow);
  WriteLn(p);
  const int promptRow = WhereY(p);
  WritePrompt(p, program.state.display);
  return promptRow;
}

struct MenuKey {
  uint8_t code = 0;
  bool extended = false;
};

MenuKey ReadKeyPair(Platform& p) {
  const uint8_t code = ReadKey(p);
  if (code != 0) return {code, false};
  return {ReadKey(p), true};
}

bool IsMenuDigit(const MenuKey& key) {
  return !key.extended && key.code >= '1' && key.code <= '7';
}

bool IsF1(const MenuKey& key) {
  return key.extended && key.code == kScanF1;
}

// The abort question on row 23: true for j or J, false for n or N.
bool ConfirmAbort(Program& program) {
  Platform& p = program.platform;
  GotoXY(p, 2, kInfoRow);
  WriteLn(p, std::string(46, ' '));
  FlushKeyboard(program.platform);
  GotoXY(p, 2, kAbortRow);
  TextColor(p, ColourScheme::Yellow(program.state.display, program.metrics));
  Write(p, kAbortQuestion);
  AbortSignal(program.platform, program.state.settings);
  for (;;) {
    const MenuKey key = ReadKeyPair(p);
    if (key.extended) continue;
    if (key.code == 'j' || key.code == 'J') return true;
    if (key.code == 'n' || key.code == 'N') {
      TextColor(p, kBlack);
      GotoXY(p, 2, kAbortRow);
      WriteLn(p, std::string(kAbortQuestion.size(), ' '));
      return false;
    }
  }
}

// Esc in the menu: the prompt and the lower lines vanish for the abort question;
// when the pupil stays, they come back.
void AskAbortFromMenu(Program& program, int promptRow) {
  Platform& p = program.platform;
  const ProgramState& s = program.state;
  GotoXY(p, 1, promptRow);
  TextColor(p, kBlack);
  Write(p, kPromptWhole);
  GotoXY(p, 2, kSoundRow);
  WriteLn(p, SoundLine(s.settings.soundOn));
  // From column 1: one column to the left, it still covers the old line, whose
  // last character is a blank.
  WriteLn(p, OrderLine(s.settings.middleTermSecond));
  GotoXY(p, 2, kAbortRow);
  WriteLn(p, kAbortLine);
  if (ConfirmAbort(program)) FarewellExit(program);
  GotoXY(p, 1, promptRow);
  WritePrompt(p, program.state.display);
  const int column = WhereX(p);
  const int row = WhereY(p);
  GotoXY(p, 2, kInfoRow);
  Write(p, kInfoLineRedrawn);
  GotoXY(p, 2, kSoundRow);
  Write(p, SoundLine(s.settings.soundOn));
  WriteOrderLineWithFormula(program, s.settings.middleTermSecond);
  GotoXY(p, 2, kAbortRow);
  Write(p, kAbortLine);
  GotoXY(p, column, row);
}

// Handles the menu's keys until a digit or F1 ends the loop, which it returns.
MenuKey HandleMenuKeys(Program& program, int promptRow) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  for (;;) {
    const MenuKey key = ReadKeyPair(p);
    if (key.extended) {
      if (IsF1(key)) return key;
      continue;
    }
    if (key.code == kKeyEsc) {
      AskAbortFromMenu(program, promptRow);
    } else if (key.code == 'S' || key.code == 's') {
      WriteOrderLineWithFormula(program, !s.settings.middleTermSecond);
      s.settings.middleTermSecond = !s.settings.middleTermSecond;
    } else if (key.code == 'T' || key.code == 't') {
      GotoXY(p, 2, kSoundRow);
      Write(p, SoundLine(!s.settings.soundOn));
      s.settings.soundOn = !s.settings.soundOn;
    } else if (IsMenuDigit(key)) {
      return key;
    }
  }
}

// Marks the chosen item's number and takes its area and difficulty.
void TakeChoice(Program& program, int promptRow, char digit) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  TextBackground(p, ColourScheme::Yellow(s.display, program.metrics));
  TextColor(p, ColourScheme::IsMonoLikeScreen(program.metrics) ? kBlack : kWhite);
  GotoXY(p, 37, 4 + (digit - '0'));
  Write(p, std::string{' ', digit, ' '});
  TextBackground(p, kBlack);
  TextColor(p, s.display.foreColour);
  GotoXY(p, 1, promptRow);
  WriteLn(p, std::string(43, ' '));
  GotoXY(p, 1, promptRow - 1);
  s.settings.level = digit;
  s.settings.difficulty = kMenuItems[static_cast<std::size_t>(digit - '1')].difficulty;
}

// "Ok (j/n)?" in the rule under the menu: true for j or J, false for n or N.
bool ConfirmChoice(Program& program) {
  Platform& p = program.platform;
  const ProgramState& s = program.state;
  TextColor(p, kBlack);
  GotoXY(p, 2, kInfoRow);
  WriteLn(p, kInfoLine);
  GotoXY(p, 2, kSoundRow);
  WriteLn(p, SoundLine(s.settings.soundOn));
  GotoXY(p, 2, kOrderRow);
  WriteLn(p, OrderLine(s.settings.middleTermSecond));
  WriteBlinkingOk(p, program.state.display);
  for (;;) {
    // One code at a time: the second code of an extended key counts as a key.
    const uint8_t key = ReadKey(p);
    if (key == kKeyEsc) {
      GotoXY(p, kOkColumn, kRuleRow);
      TextColor(p, ColourScheme::Yellow(s.display, program.metrics));
      Write(p, std::string(kOkPrompt.size(), '-'));
      if (ConfirmAbort(program)) FarewellExit(program);
      WriteBlinkingOk(p, program.state.display);
    }
    GotoXY(p, 2, kAbortRow);
    WriteLn(p, kAbortLine);
    if (key == 'j' || key == 'J') return true;
    if (key == 'n' || key == 'N') return false;
  }
}

}  // namespace

void MainMenu(Program& program) {
  Platform& p = program.platform;
  for (;;) {
    const int promptRow = DrawMainMenu(program);
    const MenuKey key = HandleMenuKeys(program, promptRow);
    if (IsF1(key)) {
      const int column = WhereX(p);
      const int row = WhereY(p);
      InfoScreen(program);
      GotoXY(p, column, row);
      continue;
    }
    TakeChoice(program, promptRow, static_cast<char>(key.code));
    return;
  }
}

void RunMenuLoop(Program& program) {
  do {
    MainMenu(program);
    PrepareTimeBudget(program.state.tempo);
  } while (!ConfirmChoice(program));
  program.state.tempo.exerciseStart = TimeOfDaySeconds(program.platform);
}

}  // namespace kv
