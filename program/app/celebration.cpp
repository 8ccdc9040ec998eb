// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "app/celebration.h"

#include <algorithm>

#include "colour/palette.h"
#include "numbers/nearest.h"
#include "screen/face.h"
#include "screen/gauge.h"
#include "screen/term_drawing.h"
#include "services/services.h"
#include "state/program.h"
#include "ui/tunes.h"

namespace kv {
namespace {

// Shows the reward animation and clears its text area again. CelebrateTopTempo blanks three parts
// of the screen, has the faces for the score drawn and then slides kSuperText to and fro. A slide
// paints the text one position further at each step, in white to show it and in black to take it
// away. The abort request is set before the drawing begins, and the keyboard is flushed at both
// ends.
void DrawScoreFaces(Program& program) {
  const ProgramState& s = program.state;
  const ScreenMetrics& m = program.metrics;
  const int maxX = GetMaxX(program.platform);
  const int score =
      s.tally.linesAttempted == 0
          ? 0
          : std::max(0, Nearest(s.tally.linesAccepted * 10.0 / s.tally.linesAttempted));
  // Splits the score at the number of lines: 8 of 10 attempts accepted make 8, so with a lineCount
  // of 5 this loop draws five columns and the second one three.
  const int upper = std::min<int>(score, s.line.lineCount);
  const bool monoLike = m.screenClass == 1 || m.screenClass == 3;
  const int h = monoLike ? 2 : 6;
  const int l = monoLike ? 4 : 0;
  // The setting is a digit character: '3' gives three faces to a column.
  const int d = s.settings.difficulty - '0';
  for (int j = 1; j <= upper; ++j) {
    for (int k = 1; k <= d; ++k) {
      DrawFace(program, Nearest(maxX * 0.168 * j - (2 * h + l) * (k - 1)),
               2 * m.gaugeTop - 2 * h * k);
    }
  }
  for (int j = 1; j <= score - s.line.lineCount; ++j) {
    for (int k = 1; k <= d; ++k) {
      DrawFace(program, Nearest(maxX * 0.168 * j + (2 * h + l) * (k - 1)) - h * (d - 1),
               5 * m.gaugeTop + 2 * h * k);
    }
  }
}

void DrawSuper(Program& program, int i, uint8_t colour) {
  const ScreenMetrics& m = program.metrics;
  DrawTermText(program, static_cast<uint8_t>(m.gaugeTextSize + 3), m.superX + i, m.superY,
               MakeTermText(kSuperText), colour);
}

void Slide(Program& program, int from, int to, uint8_t colour) {
  const int step = from <= to ? 1 : -1;
  // Both ends are drawn: from 40 to 6 the loop stops when i reaches 5. Equal ends draw once.
  for (int i = from; i != to + step; i += step) DrawSuper(program, i, colour);
}

}  // namespace

void CelebrateTopTempo(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  const ScreenMetrics& m = program.metrics;

  FlushKeyboard(program.platform);
  s.display.foreColour = kWhite;
  SetColor(p, kWhite);
  s.flow.abortRequested = true;

  SetFillStyle(p, kSolidFill, kBlack);
  Bar(p, 1, 2, m.gaugeLeft - 1, 2 * m.gaugeTop);
  Bar(p, 1, m.firstLineY + 3, GetMaxX(p) - 2, GetMaxY(p) - 1);
  Bar(p, m.gaugeLeft, m.gaugeTop + 1, GetMaxX(p) - 2, GetMaxY(p) - 1);

  s.line.helpUsed = false;
  s.line.lineCorrect = true;
  SetColor(p, kWhite);
  DrawScoreFaces(program);

  SetColor(p, kWhite);
  s.line.currentLine = 1;
  DrawTempoNumber(program);

  Slide(program, 1, 40, kWhite);
  s.display.foreColour = kBlack;
  Slide(program, 40, 6, kBlack);
  Slide(program, 1, 5, kWhite);
  TopTempoTune(program.platform, program.state.settings);
  Delay(p, 1000);
  for (int time = 1; time <= 5; ++time) {
    Slide(program, 1, 10, kWhite);
    // The fifth pass leaves the white text standing through the tune or the pause; the black slide
    // after them removes it.
    if (time < 5) Slide(program, 10, 1, kBlack);
  }
  if (s.settings.soundOn) {
    RisingToneTune(program.platform, program.state.settings);
  } else {
    Delay(p, 2000);
  }
  Slide(program, 10, 1, kBlack);
  NoSound(p);

  SetFillStyle(p, kSolidFill, kBlack);
  SetColor(p, kWhite);
  Bar(p, 2, m.firstLineY + 5, GetMaxX(p) - 3, GetMaxY(p) - 3);
  s.display.foreColour = kWhite;
  FlushKeyboard(program.platform);
}

}  // namespace kv
