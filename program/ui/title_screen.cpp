// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "ui/title_screen.h"

#include <array>

#include "colour/palette.h"
#include "keys/keyboard.h"
#include "numbers/nearest.h"
#include "screen/exercise_screen.h"
#include "screen/face.h"
#include "screen/layout.h"
#include "screen/term_drawing.h"
#include "services/services.h"
#include "state/program.h"
#include "ui/colour_scheme.h"
#include "ui/info_screen.h"

namespace kv {
namespace {

// Places on the title screen as fractions of the screen, nameX and versionX of its width and nameY
// of its height. DrawTexts turns them into pixels through ScaleX and ScaleY.
struct TitleGeometry {
  double nameX;     // a
  double nameY;     // b
  double versionX;  // v
};

// The default branch serves class 0 and whatever lies above 3. Class 1 alone starts the version
// text at 0.41 - 0.3 = 0.11 of the width, the others at 0.08.
TitleGeometry GeometryOf(uint8_t screenClass) {
  switch (screenClass) {
    case 1:
      return {0.20, 0.10, 0.41 - 0.3};
    case 2:
      return {0.15, 0.10, 0.38 - 0.3};
    case 3:
      return {0.19, 0.12, 0.38 - 0.3};
    default:
      return {0.11, 0.12, 0.38 - 0.3};
  }
}

// The heights have different bases: multiples of gaugeTop, half of maxY, or ScaleY. The metrics
// must therefore be computed before this runs. With gaugeTop at 72, a factor of 3.7 gives
// Nearest(266.4) = 266.
void DrawFaces(Program& program) {
  const int maxX = GetMaxX(program.platform);
  const int maxY = GetMaxY(program.platform);
  const double b = program.metrics.gaugeTop;
  auto w = [maxX](double f) { return Nearest(f * maxX); };
  const std::array<std::pair<int, int>, 9> faces = {{
      {w(0.15), Nearest(3.7 * b)},
      {w(0.77), Nearest(3.7 * b)},
      {w(0.3), Nearest(3.6 * b)},
      {w(0.6), Nearest(2.9 * b)},
      {w(0.45), Nearest(0.5 * maxY)},
      {w(0.23), Nearest(2.9 * b)},
      {w(0.3), Nearest(2.7 * b)},
      {w(0.84), ScaleY(program.metrics, 0.52)},
      {w(0.8), Nearest(2.8 * b)},
  }};
  for (auto [x, y] : faces) DrawFace(program, x, y);
}

void DrawTexts(Program& program) {
  ProgramState& s = program.state;
  const ScreenMetrics& m = program.metrics;
  const TitleGeometry g = GeometryOf(m.screenClass);
  const uint8_t yellow = ColourScheme::Yellow(s.display, m);
  const int nameX = ScaleX(program.metrics, g.nameX);
  // Four copies, each one pixel further right, thicken the strokes into bold type.
  for (int i = 0; i < 4; ++i) {
    DrawTermText(program, m.titleTextSize, nameX + i, ScaleY(program.metrics, g.nameY),
                 MakeTermText("K V A D R U M  2"), yellow);
  }
  const TermText subject = MakeTermText("QUADRIEREN (MONOME UND BINOME)");
  // Two copies give the subject a lighter bold than the name.
  for (int i = 0; i < 2; ++i) {
    DrawTermText(program, m.termTextSize + 2, nameX + i, ScaleY(program.metrics, 0.23), subject,
                 s.display.foreColour);
  }
  // titleScale stretches only the horizontal places, so the three hints keep their proportions and
  // share one line.
  const double scale = m.titleScale;
  const int hintY = ScaleY(program.metrics, 0.75);
  DrawTermText(program, m.termTextSize, ScaleX(program.metrics, 0.4 * scale), hintY,
               MakeTermText("<F1> = INFO"), s.display.foreColour);
  DrawTermText(program, m.termTextSize, ScaleX(program.metrics, 0.1 * scale), hintY,
               MakeTermText("<ESC> = ENDE"), s.display.foreColour);
  DrawTermText(program, m.termTextSize, ScaleX(program.metrics, 0.65 * scale), hintY,
               MakeTermText("<ENTER> = START"), s.display.foreColour);
  DrawTermText(program, m.statusTextSize, ScaleX(program.metrics, 0.1 * scale),
               ScaleY(program.metrics, 0.65), MakeTermText(kTitleCredits), s.display.foreColour);
  DrawTermText(program, m.termTextSize, ScaleX(program.metrics, g.versionX),
               ScaleY(program.metrics, 0.69), MakeTermText("                    Version 1.1"),
               s.display.foreColour);
}

// Enter, Esc, or the scan code of F1 or F2; every other key is ignored. F1 and F2 come as 0 and
// their code.
uint8_t ReadTitleKey(Platform& p) {
  for (;;) {
    const uint8_t key = ReadKey(p);
    if (key == kKeyEnter || key == kKeyEsc) return key;
    // The second read must happen here even when the key is then ignored. Left in the queue, the
    // code would be taken for an ordinary key in the next pass.
    if (key == 0) {
      const uint8_t code = ReadKey(p);
      if (code == kScanF1 || code == kScanF1 + 1) return code;
    }
  }
}

}  // namespace

// Each pass opens graphics, computes the layout and only then draws, since faces and texts take
// their places from the metrics. Flushing first keeps a key typed ahead from leaving the title
// unseen.
void TitleScreen(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  for (;;) {
    FlushKeyboard(program.platform);
    s.display.foreColour = kWhite;
    s.settings.level = '1';
    OpenExerciseScreen(program);
    ComputeLayout(program.platform, program.metrics, program.state.tempo);
    SetColor(p, s.display.foreColour);
    s.line.helpUsed = false;
    s.line.lineCorrect = true;
    DrawFaces(program);
    DrawTexts(program);
    const uint8_t key = ReadTitleKey(p);
    // Graphics are closed and the text screen cleared before the key is acted on, so the farewell,
    // the info page and the caller all start from a closed graphics screen.
    CloseGraphics(program);
    ClrScr(p);
    if (key == kKeyEsc) FarewellExit(program);
    // After the info page, as after F2, no test below matches and the loop builds the title anew.
    if (key == kScanF1) InfoScreen(program);
    if (key == kKeyEnter) break;
  }
  s.display.foreColour = kWhite;
}

}  // namespace kv
