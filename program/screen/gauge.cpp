// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "screen/gauge.h"

#include <algorithm>

#include "colour/palette.h"
#include "numbers/nearest.h"
#include "screen/frame.h"
#include "screen/term_drawing.h"
#include "state/program.h"
#include "ui/colour_scheme.h"

namespace kv {
namespace {

// The colour is looked up at each call, so a changed tempoLevel shows at the next drawing.
uint8_t TempoColourNow(const Program& program) {
  return ColourScheme::TempoColour(program.state.display, program.metrics,
                                   program.state.tempo.tempoLevel);
}

}  // namespace

// The bar is inset from both sides of its column: with rightX = 638 and gaugeLeft = 574 it runs
// from 593 to 619.
int GaugeBarLeft(const ScreenMetrics& m) {
  return Nearest(m.gaugeLeft + m.rightX * 0.03);
}
int GaugeBarRight(const ScreenMetrics& m) {
  return Nearest(m.rightX * 0.97);
}

void ClearGaugeHead(Platform& p, const ScreenMetrics& m) {
  SetFillStyle(p, kEmptyFill, kBlack);
  // The limits stay inside the frame lines at gaugeLeft, rightX, 0 and gaugeTop, so the frame need
  // not be redrawn.
  Bar(p, m.gaugeLeft + 1, 1, m.rightX - 1, m.gaugeTop - 2);
}

void ClearGaugeColumn(Platform& p, const ScreenMetrics& m) {
  SetFillStyle(p, kEmptyFill, kBlack);
  Bar(p, GaugeBarLeft(m), m.gaugeTop + 1, GaugeBarRight(m), m.gaugeBottom - 1);
}

void FillGaugeColumn(Program& program) {
  const ScreenMetrics& m = program.metrics;
  const uint8_t tempo = TempoColourNow(program);
  SetFillStyle(program.platform, kSolidFill, tempo);
  Bar(program.platform, GaugeBarLeft(m), m.gaugeTop + 1, GaugeBarRight(m), m.gaugeBottom - 1);
  DrawFrame(program.platform, program.metrics, tempo, kWhite);
}

// The filled part is kept within the gauge: at or above the gauge height it
// reaches from gaugeTop to gaugeBottom - 1, and at zero or below it is empty.
void DrawGaugeFill(Program& program) {
  Platform& p = program.platform;
  const ScreenMetrics& m = program.metrics;
  const int x1 = GaugeBarLeft(m);
  const int x2 = GaugeBarRight(m);
  const int height = m.gaugeBottom - m.gaugeTop;
  const int value = program.state.tempo.gaugeValue;
  const uint8_t tempo = TempoColourNow(program);

  // With gaugeTop = 72, gaugeBottom = 445 and a value of 100, rows 73 to 345 are blanked and 345
  // to 444 filled. Row 345 belongs to both, so the blanking must come first. A value of 0 blanks
  // down to 444, and one of 373 or more blanks nothing.
  const int emptyBottom = std::min(m.gaugeBottom - value, m.gaugeBottom - 1);
  if (emptyBottom >= m.gaugeTop + 1) {
    SetFillStyle(p, kEmptyFill, kBlack);
    Bar(p, x1, m.gaugeTop + 1, x2, emptyBottom);
  }
  const int filled = std::min(value, height);
  if (filled > 0) {
    SetFillStyle(p, kSolidFill, tempo);
    Bar(p, x1, m.gaugeBottom - filled, x2, m.gaugeBottom - 1);
  }
  SetColor(p, tempo);
  // A full bar also covers row gaugeTop, which is part of the frame. Both frame lines are redrawn
  // here across the bar's width, so they follow the tempo colour.
  Line(p, x1, m.gaugeTop, x2, m.gaugeTop);
  Line(p, x1, 0, x2, 0);
}

void DrawTempoNumber(Program& program) {
  const ScreenMetrics& m = program.metrics;
  const uint8_t level = program.state.tempo.tempoLevel;
  const TermText text = MakeTermText(DecimalText(level));
  // The shift is a share of the column's width: -0.05 of 64 pixels moves the number about 3 pixels
  // left. Level 1 stays unshifted. Nothing is blanked here, so an older number has to be removed
  // with ClearGaugeHead first.
  const double shift = level == 1 ? 0.0 : m.gaugeNumberShift;
  // Nine copies one pixel apart make the number bold.
  for (int i = 0; i <= 2; ++i) {
    for (int j = 0; j <= 2; ++j) {
      const int x = Nearest(m.gaugeLeft + (m.rightX - m.gaugeLeft) * (0.4 + shift) + i);
      const int y = Nearest(m.gaugeTop * m.gaugeNumberY + j);
      DrawTermText(program, m.gaugeTextSize, x, y, text, kWhite);
    }
  }
  // DrawTermText ends by setting the display's foreColour, so the tempo colour must be set after
  // the loops.
  SetColor(program.platform, TempoColourNow(program));
}

}  // namespace kv
