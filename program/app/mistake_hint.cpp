// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "app/mistake_hint.h"

#include <algorithm>
#include <optional>

#include "console/cp437.h"
#include "screen/exercise_screen.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "state/program.h"
#include "text/utf8.h"

namespace kv {
namespace {

// The raised 1, 2 and 3 have codes outside the block that holds the other digits, so they need
// cases of their own.
std::optional<int> SuperscriptDigit(char32_t code) {
  switch (code) {
    case U'\u2070':
      return 0;
    case U'\u00B9':
      return 1;
    case U'\u00B2':
      return 2;
    case U'\u00B3':
      return 3;
    default:
      // From 4 to 9 the codes are consecutive: U+2074 minus U+2070 gives 4.
      if (code >= U'\u2074' && code <= U'\u2079') return static_cast<int>(code - U'\u2070');
      return std::nullopt;
  }
}

// A raised 0 is the code after 9, which the term drawing raises as 0.
uint8_t RaisedCode(int digit) {
  return digit == 0 ? ExponentCode(10) : ExponentCode(digit);
}

// Superscripts are tested first because code page 437 has its own raised 2, which would otherwise
// be used instead of an exponent code. A character with no equivalent becomes a question mark.
uint8_t ScreenChar(char32_t code) {
  if (const std::optional<int> digit = SuperscriptDigit(code)) return RaisedCode(*digit);
  if (code == U'\u00B7') return '*';
  if (code >= 0x20 && code < 0x7F) return static_cast<uint8_t>(code);
  return UnicodeToCp437(code).value_or('?');
}

// The status line's text is as small as the term drawing's raised digits, so
// the hint draws its exponents smaller still and lifted, to read w² apart from w2.
struct HintFont {
  int size;
  int raisedSize;
  int lift;
};

HintFont HintFontFor(const ScreenMetrics& m) {
  // Raised digits are two sizes smaller but never below 1: a text size of 4 gives 2, a size of 2
  // gives 1.
  return {m.statusTextSize, std::max(1, m.statusTextSize - 2), 2};
}

// The range ends at 10 because that exponent code stands for a raised 0.
bool IsRaised(uint8_t c) {
  return c >= ExponentCode(1) && c <= ExponentCode(10);
}

char RaisedDigitOf(uint8_t c) {
  return c == ExponentCode(10) ? '0' : static_cast<char>('0' + ExponentOf(c));
}

// Draws the text from x, y (or only measures it) and gives its width.
int HintWidth(Platform& p, const TermText& text, const HintFont& font,
              std::optional<ScreenPoint> at) {
  int width = 0;
  for (const char& ch : text.chars) {
    const auto c = static_cast<uint8_t>(ch);
    const bool raised = IsRaised(c);
    const char shown = raised ? RaisedDigitOf(c) : ch;
    // The size is set for each character since plain and raised ones differ. Measuring changes the
    // kernel's text style too, so a caller must hold a KernelSettingsKept even when nothing is
    // drawn.
    SetTextStyle(p, kSmallFont, 0, raised ? font.raisedSize : font.size);
    const std::string_view one(&shown, 1);
    if (at) OutTextXY(p, at->x + width, at->y - (raised ? font.lift : 0), one);
    width += TextWidth(p, one);
  }
  return width;
}

// What drawing the hint changes of the kernel's settings, put back afterwards,
// so that the line flow goes on exactly as without the hint.
class KernelSettingsKept {
 public:
  // Copies the settings by value at construction, so it must be created before the first change;
  // the destructor puts them back on every way out of the scope.
  explicit KernelSettingsKept(Platform& p) : p_(p), kept_(p.graphics) {}
  KernelSettingsKept(const KernelSettingsKept&) = delete;
  KernelSettingsKept& operator=(const KernelSettingsKept&) = delete;
  ~KernelSettingsKept() {
    SetFillStyle(p_, kept_.fillPattern, kept_.fillColour);
    SetTextStyle(p_, kept_.font, kept_.direction, kept_.charSize);
    SetColor(p_, kept_.colour);
  }

 private:
  struct Settings {
    explicit Settings(const GraphicsKernel& g)
        : colour(g.colour),
          fillPattern(g.fillPattern),
          fillColour(g.fillColour),
          font(g.font),
          direction(g.direction),
          charSize(g.charSize) {}
    uint8_t colour;
    int fillPattern;
    uint8_t fillColour;
    int font;
    int direction;
    int charSize;
  };
  Platform& p_;
  Settings kept_;
};

}  // namespace

TermText HintText(std::string_view explanation) {
  TermText text;
  while (!explanation.empty()) {
    auto [code, length] = DecodeUtf8(explanation);
    // An undecodable byte is shown as a question mark and skipped alone; a length of 0 would keep
    // the loop from ever ending.
    if (length == 0) {
      code = U'?';
      length = 1;
    }
    Append(text, static_cast<char>(ScreenChar(code)));
    explanation.remove_prefix(length);
  }
  return text;
}

Diagnosis DiagnoseJudgedLine(const Program& program, int line) {
  // Either consumer is enough, so a recorder that keeps mistakes gets a diagnosis even with the
  // hints switched off.
  if (!program.options.mistakeHints && !program.options.recorder->KeepsMistakes()) return {};
  const ProgramState& s = program.state;
  // Only a plain rejection is diagnosed: a shown solution, a correct line or one merely not
  // ordered gives an empty diagnosis.
  if (s.line.helpUsed || s.line.lineCorrect || s.line.judgeStatus != JudgeStatus::NotAccepted)
    return {};
  const SheetLine& sheetLine = Line(s.line.sheet, line);
  return Diagnose(sheetLine.task, sheetLine.expected, s.line.inputLine, s.settings.level);
}

bool ShowMistakeHint(Program& program, const Diagnosis& diagnosis) {
  if (!program.options.mistakeHints || diagnosis.first == Mistake::None) return false;
  Platform& p = program.platform;
  const ScreenMetrics& m = program.metrics;
  const HintFont font = HintFontFor(m);
  const int x = ScaleX(program.metrics, m.statusX);
  const int room = m.rightX - 1 - x;
  TermText text = HintText(diagnosis.explanation);
  // Must come before the loop, because HintWidth already changes the text style.
  const KernelSettingsKept kept(p);
  // Shortens a long hint from its end until it fits. HintText has made each character one byte, so
  // no character is cut in half. An empty text ends the loop even if there is no room at all.
  while (!text.chars.empty() && HintWidth(p, text, font, std::nullopt) > room) {
    text.chars.pop_back();
  }
  ClearStatusArea(program.platform, program.metrics);
  SetColor(p, program.state.display.foreColour);
  HintWidth(p, text, font, ScreenPoint{x, ScaleY(program.metrics, m.statusY)});
  return true;
}

// Needed only after ShowMistakeHint returned true; the settings are kept here as well so that the
// line flow finds them unchanged.
void RestoreStatusLine(Program& program) {
  const KernelSettingsKept kept(program.platform);
  ClearStatusArea(program.platform, program.metrics);
  DrawStatusText(program);
}

}  // namespace kv
