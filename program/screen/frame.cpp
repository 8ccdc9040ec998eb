// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "screen/frame.h"

#include <algorithm>

#include "colour/palette.h"
#include "numbers/nearest.h"
#include "run/platform.h"
#include "screen/layout.h"
#include "screen/screen_metrics.h"

namespace kv {
namespace {

int LineBase(const ScreenMetrics& m, int line) {
  return (line - 1) * m.lineSpacing + m.firstLineY;
}

// The cleared areas begin at a fraction of the screen's width. On the largest
// screen that fraction lies right of where answers begin, which left typed
// characters standing after Backspace; there the areas begin just before the
// answers instead. On every other screen the fraction lies further left.
int ClearedLeft(const ScreenMetrics& m) {
  return std::min(Nearest(m.rightX * m.clearLeft), AnswerLeft(m) - 3);
}

}  // namespace

PixelRect AnswerArea(const ScreenMetrics& m, int line) {
  double bottomShare = 0.32;
  switch (m.screenClass) {
    case 1:
      bottomShare = 0.05;
      break;
    case 2:
      bottomShare = 0.13;
      break;
    case 3:
      bottomShare = 0.12;
      break;
    default:
      break;
  }
  const int base = LineBase(m, line);
  return {ClearedLeft(m), base - m.lineBoxHeight + 2, Nearest(m.rightX * 0.895),
          base - Nearest(m.lineBoxHeight * bottomShare)};
}

void DrawFrame(Platform& p, const ScreenMetrics& m, uint8_t frameColour, uint8_t leaveColour) {
  SetColor(p, frameColour);
  Line(p, m.gaugeLeft, 0, m.gaugeLeft, m.gaugeBottom);
  Line(p, 0, m.gaugeBottom, m.rightX, m.gaugeBottom);
  Line(p, m.gaugeLeft, m.gaugeTop, m.rightX, m.gaugeTop);
  Line(p, 0, 0, m.rightX, 0);
  Line(p, m.rightX, 0, m.rightX, m.bottomY);
  Line(p, m.rightX, m.bottomY, 0, m.bottomY);
  Line(p, 0, m.bottomY, 0, 0);
  // Closes the column on the left in which the faces stand.
  const int faceColumnRight = GetMaxX(p) - m.gaugeLeft;
  Line(p, faceColumnRight, 0, faceColumnRight, m.gaugeBottom);
  SetColor(p, leaveColour);
}

void DrawUnderline(Platform& p, const ScreenMetrics& m, int line, uint8_t colour) {
  const uint8_t kept = GetColor(p);
  SetColor(p, colour);
  int lift = 15;
  int x1 = Nearest(GetMaxX(p) * 0.4);
  switch (m.screenClass) {
    case 1:
      lift = 0;
      break;
    case 2:
      lift = 1;
      break;
    case 3:
      lift = 1;
      x1 += 30;
      break;
    default:
      break;
  }
  const int y = LineBase(m, line) - lift;
  SetFillStyle(p, kSolidFill, colour);
  Bar(p, x1, y, Nearest(m.gaugeLeft * 0.975), y + 2);
  SetColor(p, kept);
}

void ClearAnswerArea(Platform& p, const ScreenMetrics& m, int line) {
  const PixelRect area = AnswerArea(m, line);
  SetFillStyle(p, kSolidFill, kBlack);
  Bar(p, area.left, area.top, area.right, area.bottom);
}

void ClearFinishedLine(Platform& p, const ScreenMetrics& m, int line) {
  const int lift = m.screenClass == 2 ? -4 : 2;
  const int base = LineBase(m, line);
  SetFillStyle(p, kSolidFill, kBlack);
  Bar(p, ClearedLeft(m), base - m.lineBoxHeight + 2, Nearest(m.rightX * 0.886), base - lift);
}

void ClearStatusArea(Platform& p, const ScreenMetrics& m) {
  SetFillStyle(p, kEmptyFill, kBlack);
  Bar(p, 2, m.gaugeBottom + 1, m.rightX - 1, m.bottomY - 1);
}

}  // namespace kv
