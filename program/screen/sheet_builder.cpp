// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "screen/sheet_builder.h"

#include <algorithm>

#include "colour/palette.h"
#include "exercise/level_mix.h"
#include "screen/face.h"
#include "screen/layout.h"
#include "screen/term_drawing.h"
#include "state/program.h"
#include "ui/colour_scheme.h"
#include "ui/tunes.h"

namespace kv {
namespace {

void BlankSheetArea(Platform& p, const ScreenMetrics& m) {
  const int maxX = GetMaxX(p);
  SetFillStyle(p, kSolidFill, kBlack);
  // The two bars leave a gap around x = maxX - gaugeLeft, where DrawFrame draws the face column's
  // right edge, and stop one row above the line at gaugeBottom.
  Bar(p, maxX - m.gaugeLeft + 2, 3, m.gaugeLeft - 1, m.gaugeBottom - 1);  // the lines
  Bar(p, 2, 2, maxX - m.gaugeLeft - 2, m.gaugeBottom - 1);                // the faces
}

}  // namespace

void BuildSheet(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  const ScreenMetrics& m = program.metrics;
  // A lineCount above kSheetLines is cut down, so the loop stays within the sheet.
  const int lines = std::min<int>(s.line.lineCount, kSheetLines);

  BlankSheetArea(program.platform, program.metrics);
  MakeSheet(s.settings.level, lines, s.random, s.line.sheet);

  for (int i = 1; i <= lines; ++i) {
    SetTextStyle(p, kSmallFont, 0, m.termTextSize);
    SetColor(p, kWhite);
    DrawTaskText(program, Line(s.line.sheet, i).task, i);

    // These resets outlast the loop, so the first line to be answered starts with no error and no
    // help.
    s.line.lineCorrect = true;
    s.line.helpUsed = false;

    SetColor(p, kWhite);
    SetFillStyle(p, kSolidFill, ColourScheme::Yellow(s.display, m));
    // This must be true before DrawFace: with the flags just reset, FaceStateFor would otherwise
    // answer Happy instead of Neutral.
    s.flow.sheetBuilding = true;
    const ScreenPoint face = FaceCentre(m, i);
    DrawFace(program, face.x, face.y);

    PlayBeep(program.platform, program.state.settings, kLineBeep);
    SetColor(p, kBlack);
  }
  // From here on FaceStateFor looks at the line flags again.
  s.flow.sheetBuilding = false;
}

}  // namespace kv
