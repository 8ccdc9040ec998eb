// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "editor/line_editor.h"

#include <algorithm>
#include <string>

#include "answer/normalise.h"
#include "budget/time_budget.h"
#include "colour/palette.h"
#include "editor/abort_confirmation.h"
#include "editor/shown_solution.h"
#include "keys/keyboard.h"
#include "screen/answer_text.h"
#include "screen/frame.h"
#include "screen/gauge.h"
#include "screen/layout.h"
#include "state/program.h"
#include "ui/colour_scheme.h"
#include "ui/tunes.h"

namespace kv {
namespace {

constexpr uint8_t kScanF2 = kScanF1 + 1;
constexpr uint8_t kScanF9 = kScanF1 + 8;

bool IsAllowedKey(uint8_t key) {
  return key == kKeyBackspace || key == kKeyEnter || key == kKeyEsc || key == '+' || key == '-' ||
         (key >= '0' && key <= '9') || (key >= 'a' && key <= 'z');
}

TermText Blanks() {
  return MakeTermText(std::string(kAnswerLength, ' '));
}

char& At(TermText& answer, int position) {
  return answer.chars[static_cast<std::size_t>(position - 1)];
}

void DrawAnswer(Program& program, const AnswerEdit& edit, const TermText& answer, uint8_t colour) {
  DrawAnswerText(program, edit.row, 0, answer, colour);
}

// Puts c on the cursor's position, remembering what stood there.
void Overwrite(AnswerEdit& edit, TermText& answer, uint8_t c) {
  edit.previousChars[static_cast<std::size_t>(edit.cursor)] =
      static_cast<uint8_t>(At(answer, edit.cursor));
  At(answer, edit.cursor) = static_cast<char>(c);
}

void Blank(AnswerEdit& edit, TermText& answer, int position) {
  At(answer, position) = ' ';
  edit.previousChars[static_cast<std::size_t>(position)] = ' ';
}

// Ticks until a key is waiting. Between two ticks the key test may wait until the
// gauge can next have moved: a tick before that would change nothing but the
// time of the last tick. A key that ends the wait is followed by a tick as well,
// as every key test is, so that this time (the results reckon with it) is the
// key's.
void WaitForKeyTicking(Program& program) {
  Platform& p = program.platform;
  TempoTick(program, 0);
  while (!program.state.flow.topTempoReached && !KeyWaiting(p)) {
    KeyPressedIdlingUntil(p, NextGaugeChange(p, program.state.tempo));
    TempoTick(program, 0);
  }
}

// The editor's start on line `row`: the answer blank, the line cleared and
// underlined, the underline of the line before taken away.
AnswerEdit BeginAnswerLine(Program& program, TermText& answer, bool& abort, int row) {
  ProgramState& s = program.state;
  const ScreenMetrics& m = program.metrics;
  AnswerEdit edit;
  edit.row = row;
  edit.previousChars.fill(' ');
  s.line.helpUsed = false;
  s.flow.topTempoReached = false;
  abort = false;

  ClearAnswerArea(program.platform, program.metrics, row);
  const int k = std::max(row - 1, 0);
  s.line.lineCorrect = true;
  if (k > 0) DrawUnderline(program.platform, program.metrics, k, kBlack);
  if (s.line.lineCount > k)
    DrawUnderline(program.platform, program.metrics, k + 1,
                  ColourScheme::TempoColour(s.display, m, s.tempo.tempoLevel));

  answer = Blanks();
  edit.key = ' ';
  edit.cursor = 1;
  return edit;
}

// The next key that counts: blanks, and Enter on a line that begins blank, are
// passed over; the letter O is the digit 0.
uint8_t ReadAnswerKey(Platform& p, const TermText& answer) {
  uint8_t key = 0;
  do {
    key = ReadKey(p);
  } while (key == ' ' || (key == kKeyEnter && CharAt(answer, 1) == ' '));
  return key == 'o' || key == 'O' ? '0' : key;
}

// The exponent code an extended key types: F2..F9, or a superscript digit 2..9
// typed as a character; 0 for any other key.
uint8_t ExponentKey(uint8_t scanCode) {
  if (scanCode >= kScanF2 && scanCode <= kScanF9) return ExponentCode(2 + (scanCode - kScanF2));
  if (scanCode >= kScanSuperscriptBase + 2 && scanCode <= kScanSuperscriptBase + 9)
    return ExponentCode(scanCode - kScanSuperscriptBase);
  return 0;
}

// The second code of an extended key: F1 the solution, F2..F9 (or a superscript
// digit) an exponent, the left arrow a deletion; the others do nothing.
void TakeExtendedKey(Program& program, AnswerEdit& edit, TermText& answer) {
  const uint8_t scanCode = ReadKey(program.platform);
  if (scanCode == kScanF1) {
    ShowSolution(program, edit, answer);
    edit.key = kKeyEnter;
  } else if (const uint8_t exponent = ExponentKey(scanCode); exponent != 0) {
    edit.key = exponent;
    Overwrite(edit, answer, edit.key);
    DrawAnswer(program, edit, answer, kWhite);
  } else if (scanCode == kScanLeft) {
    DeleteBackwards(program, edit, answer);
  }
}

// For keyboards without handy function keys: ^ and a digit 2..9 type that
// exponent, as F2..F9 do. A ^ before any other key is dropped without a sound,
// as every key outside the allowed set is, and that key counts as typed.
enum class CaretStep : uint8_t { None, CaretTaken, ExponentTyped };

CaretStep TakeCaret(AnswerEdit& edit) {
  if (edit.caretTyped) {
    edit.caretTyped = false;
    if (edit.key >= '2' && edit.key <= '9') {
      edit.key = ExponentCode(DigitValue(static_cast<char>(edit.key)));
      return CaretStep::ExponentTyped;
    }
  }
  if (edit.key != '^') return CaretStep::None;
  edit.caretTyped = true;
  return CaretStep::CaretTaken;
}

// Backspace: the whole answer blank again, the cursor at its start.
void ClearAnswer(Program& program, AnswerEdit& edit, TermText& answer) {
  answer = Blanks();
  ClearAnswerArea(program.platform, program.metrics, edit.row);
  PlayBeep(program.platform, program.state.settings, kClearLineBeep);
  DrawAnswer(program, edit, answer, kWhite);
  edit.cursor = 1;
}

// The cursor stays on the last typed position once the line is full; a
// character typed there replaces the one before it on the screen too.
void HoldCursorAtLineEnd(Program& program, AnswerEdit& edit, const TermText& answer) {
  edit.cursor = kAnswerLength - 1;
  if (edit.previousChars[kAnswerLength - 1] != CharAt(answer, kAnswerLength - 1)) {
    ClearAnswerArea(program.platform, program.metrics, edit.row);
    DrawAnswer(program, edit, answer, kWhite);
  }
}

// Takes one allowed key; false when the editor is to return (abort confirmed).
bool TakeKey(Program& program, AnswerEdit& edit, TermText& answer, bool& abort) {
  if (edit.key > 32) Overwrite(edit, answer, edit.key);
  DrawAnswer(program, edit, answer, kWhite);
  if (edit.key == 0) TakeExtendedKey(program, edit, answer);

  if (edit.key == kKeyEsc) {
    ConfirmExerciseAbort(program, edit.cursor, abort);
    if (abort) return false;
  }
  if (edit.key == kKeyEnter) edit.enterPressed = true;
  if (edit.key == kKeyBackspace) {
    ClearAnswer(program, edit, answer);
    return true;
  }
  if (edit.key != 0) edit.cursor = static_cast<int8_t>(edit.cursor + 1);
  // The solution may be shorter than the line; it is drawn by the line flow, not here.
  if (edit.cursor == kAnswerLength && !edit.enterPressed)
    HoldCursorAtLineEnd(program, edit, answer);
  return true;
}

}  // namespace

void EditAnswerLine(Program& program, TermText& answer, bool& abort, int row) {
  AnswerEdit edit = BeginAnswerLine(program, answer, abort, row);
  while (!edit.enterPressed) {
    WaitForKeyTicking(program);
    if (edit.cursor < 1) edit.cursor = 1;
    if (program.state.flow.topTempoReached) return;

    edit.key = ReadAnswerKey(program.platform, answer);
    const CaretStep caret = TakeCaret(edit);
    if (caret == CaretStep::CaretTaken) continue;
    if (caret == CaretStep::None && edit.key != 0 && !IsAllowedKey(edit.key)) continue;
    if (!TakeKey(program, edit, answer, abort)) return;
  }
}

void DeleteBackwards(Program& program, AnswerEdit& edit, TermText& answer) {
  const int last = kAnswerLength - 1;
  if (edit.cursor > 1 && edit.cursor < last) {
    DrawAnswer(program, edit, answer, kBlack);
    Blank(edit, answer, edit.cursor - 1);
  }
  if (edit.cursor == last) {
    DrawAnswer(program, edit, answer, kBlack);
    if (CharAt(answer, last) != ' ') {
      Blank(edit, answer, last);
      edit.cursor = kAnswerLength;
    } else {
      Blank(edit, answer, last - 1);
      edit.cursor = static_cast<int8_t>(last);
    }
  }
  if (edit.cursor == 1) {
    DrawAnswer(program, edit, answer, kBlack);
    Blank(edit, answer, 1);
  }
  DrawAnswer(program, edit, answer, kWhite);
  PlayBeep(program.platform, program.state.settings, kDeleteBeep);
  edit.cursor = static_cast<int8_t>(edit.cursor - 1);
}

void ShowSolution(Program& program, AnswerEdit& edit, TermText& answer) {
  ProgramState& s = program.state;
  s.line.helpUsed = true;
  answer = ShownSolution(Line(s.line.sheet, s.line.currentLine).expected, s.settings.level,
                         s.settings.middleTermSecond, s.line.splitFailed);
  edit.key = kKeyEnter;
  if (s.tempo.tempoLevel > 1) {
    s.tempo.tempoLevel = static_cast<uint8_t>(s.tempo.tempoLevel - s.tempo.tempoStep);
    ClearGaugeHead(program.platform, program.metrics);
    DrawTempoNumber(program);
  } else {
    s.tempo.gaugeCredit = static_cast<int16_t>(s.tempo.gaugeCredit - s.tempo.gaugeBonus);
  }
  s.tempo.gaugeCredit = static_cast<int16_t>(s.tempo.gaugeCredit - s.tempo.gaugeBonus);
  DrawTempoNumber(program);
  DrawFrame(program.platform, program.metrics,
            ColourScheme::TempoColour(s.display, program.metrics, s.tempo.tempoLevel), kWhite);
  DrawGaugeFill(program);
  s.tally.linesAccepted = static_cast<int16_t>(s.tally.linesAccepted - 1);
}

}  // namespace kv
