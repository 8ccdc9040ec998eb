/*
 * Builds a new exercise sheet line by line: it empties the old tasks, blanks the two drawing
 * areas, then generates, draws and announces each exercise in turn. The level and the random
 * source in the program state decide what is generated, and the result goes into the sheet held by
 * that same state. The text position is stored in the metrics before the first task is drawn.
 */
#include "exercise/sheet_builder.h"

#include <algorithm>

#include "answer/term_drawing.h"
#include "app/program.h"
#include "exercise/level_mix.h"
#include "screen/face.h"
#include "screen/layout.h"
#include "screen/nearest.h"
#include "ui/colour_scheme.h"

namespace kv {
namespace {

constexpr uint16_t kLineBeepHz = 1760;
constexpr int kLineBeepMs = 50;

void BlankSheetArea(Program& program) {
  Platform& p = program.platform;
  const ScreenMetrics& m = program.metrics;
  const int maxX = GetMaxX(p);
  SetFillStyle(p, kSolidFill, 0);
  Bar(p, maxX - m.gaugeLeft + 2, 3, m.gaugeLeft - 1, m.gaugeBottom - 1);  // the lines
  Bar(p, 2, 2, maxX - m.gaugeLeft - 2, m.gaugeBottom - 1);                // the faces
}

}  // namespace

void BuildSheet(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  ScreenMetrics& m = program.metrics;
  // Capped at kSheetLines; with a count of zero the loops do nothing and only the blanking
  // remains.
  const int lines = std::min<int>(s.lineCount, kSheetLines);

  for (int i = 1; i <= lines; ++i) {
    Line(s.sheet, i).task = TermText{};
    Line(s.sheet, i).expected = TermText{};
  }

  m.textLeft = static_cast<int16_t>(Nearest(m.rightX * 0.1));
  m.firstLineY = static_cast<int16_t>(Nearest(m.bottomY * 0.2));

  BlankSheetArea(program);

  for (int i = 1; i <= lines; ++i) {
    SheetLine& line = Line(s.sheet, i);
    const int kind = ChooseExerciseKind(s.level, s.random);
    MakeExerciseLine(kind, s.random, line);

    SetTextStyle(p, kSmallFont, 0, m.termTextSize);
    SetColor(p, 15);
    DrawTaskText(program, line.task, i);

    // Reset before DrawFace, which is given just the program and a position, so whatever else it
    // needs must already stand in the program.
    s.lineCorrect = true;
    s.helpUsed = false;

    SetColor(p, 15);
    SetFillStyle(p, kSolidFill, ColourScheme::Yellow(s, m));
    s.sheetBuilding = true;
    const ScreenPoint face = FaceCentre(m, i);
    DrawFace(program, face.x, face.y);

    if (s.soundOn) {
      Sound(p, kLineBeepHz);
      // The wait gives the tone its length and also paces the sheet: ten lines take at least 500
      // ms with sound on.
      Delay(p, kLineBeepMs);
      NoSound(p);
    }
    SetColor(p, 0);
  }
  s.sheetBuilding = false;
}

}  // namespace kv
