/*
 * Reads one answer line key by key into a blank-padded text and redraws it as it changes, ticking
 * the tempo while it waits. EditAnswerLine ends on Enter, on a confirmed abort or at the top
 * tempo; the caller tells the last two by abort and topTempoReached. The loop and its helpers
 * share the cursor and last key through AnswerEdit: ShowSolution ends the line by setting the key
 * to Enter, DeleteBackwards steps the cursor back. The draw position in the metrics must be set
 * before the answer is drawn.
 */
#include "answer/line_editor.h"

#include <string>

#include "answer/abort_confirmation.h"
#include "answer/normalise.h"
#include "answer/term_drawing.h"
#include "app/program.h"
#include "app/time_budget.h"
#include "platform/keyboard.h"
#include "screen/frame.h"
#include "screen/gauge.h"
#include "screen/layout.h"
#include "ui/colour_scheme.h"

namespace kv {
namespace {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kScanF2 = kScanF1 + 1;
constexpr uint8_t kScanF9 = kScanF1 + 8;

// Capital letters fail here, except that a capital O has already become a zero. Function-key
// characters are entered without this test.
bool IsAllowedKey(uint8_t key) {
  return key == kBackspace || key == kEnter || key == kEsc || key == '+' || key == '-' ||
         (key >= '0' && key <= '9') || (key >= 'a' && key <= 'z');
}

TermText Blanks() {
  return MakeTermText(std::string(kAnswerLength, ' '));
}

// Position 1 is chars[0]. The position must lie inside the padded text.
char& At(TermText& answer, int position) {
  return answer.chars[static_cast<std::size_t>(position - 1)];
}

void DrawAnswer(Program& program, const TermText& answer, uint8_t colour) {
  DrawTermText(program, AnswerTextSize(program.metrics), program.metrics.answerX,
               program.metrics.answerY, answer, colour);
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

// Ticks at least once even when a key is already waiting, so fast typing cannot hold up the tempo.
void WaitForKeyTicking(Program& program) {
  TempoTick(program, 0);
  while (!program.state.topTempoReached && !KeyPressed(program.platform)) TempoTick(program, 0);
}

}  // namespace

void EditAnswerLine(Program& program, TermText& answer, bool& abort, int row) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  ScreenMetrics& m = program.metrics;

  m.answerX = static_cast<int16_t>(m.textLeft + m.answerOffsetX + m.answerShiftX);
  m.answerY = static_cast<int16_t>(m.firstLineY + m.textRaise - m.lineBoxHeight + 2 +
                                   (row - 1) * m.lineSpacing);

  AnswerEdit edit;
  edit.previousChars.fill(' ');
  s.helpUsed = false;
  s.topTempoReached = false;
  abort = false;

  ClearAnswerArea(program, row);
  const int k = std::max(row - 1, 0);
  s.lineCorrect = true;
  if (k > 0) DrawUnderline(program, k, 0);
  if (s.lineCount > k) DrawUnderline(program, k + 1, ColourScheme::TempoColour(s, m, s.tempoLevel));

  answer = Blanks();
  edit.key = ' ';
  edit.cursor = 1;

  while (!edit.enterPressed) {
    WaitForKeyTicking(program);
    if (edit.cursor < 1) edit.cursor = 1;
    if (s.topTempoReached) return;

    // Blanks are dropped, and Enter counts only once the first position is filled, so an empty
    // line cannot be submitted.
    do {
      edit.key = ReadKey(p);
    } while (edit.key == ' ' || (edit.key == kEnter && CharAt(answer, 1) == ' '));
    if (edit.key == 'o' || edit.key == 'O') edit.key = '0';
    if (edit.key != 0 && !IsAllowedKey(edit.key)) continue;

    if (edit.key > 32) Overwrite(edit, answer, edit.key);
    DrawAnswer(program, answer, 15);

    // A zero announces an extended key. Its scan code must be fetched even if unused, or the next
    // round would take it for a typed character.
    if (edit.key == 0) {
      const uint8_t scanCode = ReadKey(p);
      if (scanCode == kScanF1) {
        ShowSolution(program, edit, answer);
        edit.key = kEnter;
      } else if (scanCode >= kScanF2 && scanCode <= kScanF9) {
        // One offset maps the consecutive scan codes to consecutive characters. The key is now
        // nonzero, so the cursor advances below as for a letter.
        edit.key = static_cast<uint8_t>(scanCode + 0xB6);
        Overwrite(edit, answer, edit.key);
        DrawAnswer(program, answer, 15);
      } else if (scanCode == kScanLeft) {
        DeleteBackwards(program, edit, answer);
      }
    }

    if (edit.key == kEsc) {
      ConfirmExerciseAbort(program, edit.cursor, abort);
      if (abort) return;
    }
    if (edit.key == kEnter) edit.enterPressed = true;

    if (edit.key == kBackspace) {
      answer = Blanks();
      ClearAnswerArea(program, row);
      if (s.soundOn) {
        Sound(p, 500);
        Delay(p, 100);
        NoSound(p);
      }
      DrawAnswer(program, answer, 15);
      edit.cursor = 1;
      // Skips the advance below, which would leave the cursor on position 2 of an empty line.
      continue;
    }
    if (edit.key != 0) edit.cursor = static_cast<int8_t>(edit.cursor + 1);
    // The solution may be shorter than the line; it is drawn by the line flow, not here.
    if (edit.cursor == kAnswerLength && !edit.enterPressed) {
      edit.cursor = kAnswerLength - 1;
      // The cursor stays on this position, so a further key lands on an existing character.
      // Clearing first keeps the old one from showing through; the same key again needs no redraw.
      if (edit.previousChars[kAnswerLength - 1] != CharAt(answer, kAnswerLength - 1)) {
        ClearAnswerArea(program, row);
        DrawAnswer(program, answer, 15);
      }
    }
  }
}

// Each case blanks one position and leaves the cursor so that the final decrement lands right:
// from 5, position 4 is blanked and the cursor becomes 4. From 1 it becomes 0, which the edit loop
// raises to 1 again.
void DeleteBackwards(Program& program, AnswerEdit& edit, TermText& answer) {
  Platform& p = program.platform;
  const int last = kAnswerLength - 1;
  if (edit.cursor > 1 && edit.cursor < last) {
    // Drawing in colour 0 must come before the change, while the text still holds the character to
    // be wiped.
    DrawAnswer(program, answer, 0);
    Blank(edit, answer, edit.cursor - 1);
  }
  if (edit.cursor == last) {
    DrawAnswer(program, answer, 0);
    // The cursor rests on the last usable position whether or not it is filled. If filled, that
    // character goes and the cursor stays; if blank, the one before it goes and the cursor moves
    // there.
    if (CharAt(answer, last) != ' ') {
      Blank(edit, answer, last);
      edit.cursor = kAnswerLength;
    } else {
      Blank(edit, answer, last - 1);
      edit.cursor = static_cast<int8_t>(last);
    }
  }
  if (edit.cursor == 1) {
    DrawAnswer(program, answer, 0);
    Blank(edit, answer, 1);
  }
  DrawAnswer(program, answer, 15);
  if (program.state.soundOn) {
    Sound(p, 600);
    Delay(p, 100);
    NoSound(p);
  }
  edit.cursor = static_cast<int8_t>(edit.cursor - 1);
}

void ShowSolution(Program& program, AnswerEdit& edit, TermText& answer) {
  ProgramState& s = program.state;
  s.helpUsed = true;
  answer = Line(s.sheet, s.currentLine).expected;
  // Puts the double product last, an order the judge also admits. A joined "+a+c+b" then loses its
  // leading sign and becomes "a+c+b".
  if (!s.middleTermSecond) {
    TermText first;
    TermText second;
    TermText third;
    SplitSummands(s, answer, first, second, third, false);
    answer = first;
    Append(answer, third);
    Append(answer, second);
    if (CharAt(answer, 1) == '+') answer.chars.erase(0, 1);
  }
  edit.key = kEnter;
  // Help costs a tempo level and one bonus; at level 1, where no level can be taken, it costs two
  // bonuses instead.
  if (s.tempoLevel > 1) {
    s.tempoLevel = static_cast<uint8_t>(s.tempoLevel - s.tempoStep);
    ClearGaugeHead(program);
    DrawTempoNumber(program);
  } else {
    s.gaugeCredit = static_cast<int16_t>(s.gaugeCredit - s.gaugeBonus);
  }
  s.gaugeCredit = static_cast<int16_t>(s.gaugeCredit - s.gaugeBonus);
  DrawTempoNumber(program);
  DrawFrame(program, ColourScheme::TempoColour(s, program.metrics, s.tempoLevel), 15);
  DrawGaugeFill(program);
  s.linesAccepted = static_cast<int16_t>(s.linesAccepted - 1);
}

}  // namespace kv
