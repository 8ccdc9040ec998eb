// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "budget/time_budget.h"

#include <algorithm>

#include "colour/palette.h"
#include "screen/frame.h"
#include "screen/gauge.h"
#include "state/program.h"
#include "tempo/time_budget.h"
#include "ui/colour_scheme.h"
#include "ui/tunes.h"

namespace kv {
namespace {

void RestartGauge(Program& program) {
  ProgramState& s = program.state;
  s.gaugeStart = TimeOfDaySeconds(program.platform);
  s.gaugeTimePart = s.gaugeHalf;
  s.gaugeCredit = 0;
  s.gaugeValue = s.gaugeHalf;
}

uint8_t TempoColourOf(const Program& program, unsigned level) {
  return ColourScheme::TempoColour(program.state, program.metrics, level);
}

// The right-hand column right of the frame, from the screen's top to the gauge's
// bottom: everything the tick draws at its end lies in it.
PixelRect GaugePanelRect(const Program& program) {
  const ScreenMetrics& m = program.metrics;
  return PixelRect{m.gaugeLeft + 1, 0, GetMaxX(program.platform), m.gaugeBottom - 1};
}

// The gauge bar and the tempo number at the tick's end. When they would show
// the values they already show and nothing else has drawn on them since, the
// pixels are left as they are and only the drawing state the drawing would
// leave is set.
void DrawGaugePanel(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  GaugePanelShown& shown = s.gaugePanel;
  const uint8_t colour = TempoColourOf(program, s.tempoLevel);
  if (shown.valid && !WatchedDrawnOn(p) && shown.gaugeValue == s.gaugeValue &&
      shown.tempoLevel == s.tempoLevel && shown.tempoColour == colour) {
    // The drawing never moves the current position; everything else it sets.
    DrawingState state = shown.leftBehind;
    const DrawingState now = GetDrawingState(p);
    state.currentX = now.currentX;
    state.currentY = now.currentY;
    SetDrawingState(p, state);
    return;
  }
  DrawGaugeFill(program);
  DrawTempoNumber(program);
  SetTextStyle(p, kSmallFont, 0, 5);
  shown = GaugePanelShown{true, s.gaugeValue, s.tempoLevel, colour, GetDrawingState(p)};
  WatchRect(p, GaugePanelRect(program));
}

}  // namespace

double TimeOfDaySeconds(Platform& platform) {
  const TimeOfDay t = GetTime(platform);
  return t.hours * 3600.0 + t.minutes * 60.0 + t.seconds;
}

void PrepareTimeBudget(Program& program) {
  program.state.gaugeRate = 3.0 * program.state.gaugeRateBase;
  program.state.penaltyFactor = 1;
}

void StartTempo(Program& program) {
  ProgramState& s = program.state;
  const ScreenMetrics& m = program.metrics;
  s.tempoStep = 1;
  s.tempoLevel = 1;
  s.gaugeHalf = GaugeHalf(m.gaugeTop, m.gaugeBottom);
  s.gaugeTimePart = s.gaugeHalf;
  s.gaugeCredit = 0;
}

TimeOfDay NextGaugeChange(Program& program) {
  const ProgramState& s = program.state;
  // A minute at most: the gauge moves far more often, save at the ends of its range.
  constexpr int kLongestWaitSeconds = 60;
  const double next =
      NextGaugeMove(s.gaugeTimePart, s.gaugeHalf, s.gaugeStart, TimeOfDaySeconds(program.platform),
                    s.tempoLevel, s.gaugeRate, kLongestWaitSeconds);
  const int second = static_cast<int>(next);
  return TimeOfDay{second / 3600, second / 60 % 60, second % 60, 0};
}

void TempoTick(Program& program, int direction) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  const ScreenMetrics& m = program.metrics;

  s.topTempoReached = false;
  const double elapsed = SecondsBetween(s.gaugeStart, TimeOfDaySeconds(p));
  s.gaugeTimePart = GaugeTimePart(s.gaugeHalf, elapsed, s.tempoLevel, s.gaugeRate);
  s.gaugeCredit = CreditAfterTick(s.gaugeCredit, direction, s.gaugeBonus, s.penaltyFactor);
  if (direction == -1) WrongAnswerTune(program);
  s.gaugeValue = Clamp16(s.gaugeTimePart + s.gaugeCredit);

  if (GaugeEmpty(s.gaugeValue)) {
    RestartGauge(program);
    s.tempoLevel = static_cast<uint8_t>(s.tempoLevel - s.tempoStep);
    const uint8_t colour = TempoColourOf(program, std::max<unsigned>(s.tempoLevel, 1));
    ClearGaugeHead(program);
    ClearGaugeColumn(program);
    DrawFrame(program, colour, kWhite);
    DrawUnderline(program, s.currentLine, colour);
    SweepTune(program, 3);
  }
  if (GaugeFull(s.gaugeValue, m.gaugeBottom - m.gaugeTop)) {
    RestartGauge(program);
    s.tempoLevel = static_cast<uint8_t>(s.tempoLevel + s.tempoStep);
    ClearGaugeHead(program);
    FillGaugeColumn(program);
    SetColor(p, TempoColourOf(program, s.tempoLevel));
    Line(p, m.gaugeLeft + 1, m.gaugeTop, GetMaxX(p) - 1, m.gaugeTop);
    DrawTempoNumber(program);
    TempoUpTune(program);
    Line(p, m.gaugeLeft + 1, m.gaugeTop, GetMaxX(p) - 1, m.gaugeTop);
  }
  if (s.tempoLevel == 0) s.tempoLevel = 1;
  if (s.tempoLevel == kTopTempoLevel) {
    s.topTempoReached = true;
    return;
  }
  s.lastTick = TimeOfDaySeconds(p);
  DrawGaugePanel(program);
}

}  // namespace kv
