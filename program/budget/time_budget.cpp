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
  s.tempo.gaugeStart = TimeOfDaySeconds(program.platform);
  s.tempo.gaugeTimePart = s.tempo.gaugeHalf;
  s.tempo.gaugeCredit = 0;
  s.tempo.gaugeValue = s.tempo.gaugeHalf;
}

uint8_t TempoColourOf(const Program& program, unsigned level) {
  return ColourScheme::TempoColour(program.state.display, program.metrics, level);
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
  GaugePanelShown& shown = s.tempo.gaugePanel;
  const uint8_t colour = TempoColourOf(program, s.tempo.tempoLevel);
  if (shown.valid && !WatchedDrawnOn(p) && shown.gaugeValue == s.tempo.gaugeValue &&
      shown.tempoLevel == s.tempo.tempoLevel && shown.tempoColour == colour) {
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
  shown = GaugePanelShown{true, s.tempo.gaugeValue, s.tempo.tempoLevel, colour, GetDrawingState(p)};
  WatchRect(p, GaugePanelRect(program));
}

}  // namespace

double TimeOfDaySeconds(Platform& platform) {
  const TimeOfDay t = GetTime(platform);
  return t.hours * 3600.0 + t.minutes * 60.0 + t.seconds;
}

void PrepareTimeBudget(TempoState& tempo) {
  tempo.gaugeRate = 3.0 * tempo.gaugeRateBase;
  tempo.penaltyFactor = 1;
}

void StartTempo(TempoState& tempo, const ScreenMetrics& metrics) {
  tempo.tempoStep = 1;
  tempo.tempoLevel = 1;
  tempo.gaugeHalf = GaugeHalf(metrics.gaugeTop, metrics.gaugeBottom);
  tempo.gaugeTimePart = tempo.gaugeHalf;
  tempo.gaugeCredit = 0;
}

TimeOfDay NextGaugeChange(Platform& platform, const TempoState& tempo) {
  // A minute at most: the gauge moves far more often, save at the ends of its range.
  constexpr int kLongestWaitSeconds = 60;
  const double next = NextGaugeMove(tempo.gaugeTimePart, tempo.gaugeHalf, tempo.gaugeStart,
                                    TimeOfDaySeconds(platform), tempo.tempoLevel, tempo.gaugeRate,
                                    kLongestWaitSeconds);
  const int second = static_cast<int>(next);
  return TimeOfDay{second / 3600, second / 60 % 60, second % 60, 0};
}

void TempoTick(Program& program, int direction) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  const ScreenMetrics& m = program.metrics;

  s.flow.topTempoReached = false;
  const double elapsed = SecondsBetween(s.tempo.gaugeStart, TimeOfDaySeconds(p));
  s.tempo.gaugeTimePart =
      GaugeTimePart(s.tempo.gaugeHalf, elapsed, s.tempo.tempoLevel, s.tempo.gaugeRate);
  s.tempo.gaugeCredit =
      CreditAfterTick(s.tempo.gaugeCredit, direction, s.tempo.gaugeBonus, s.tempo.penaltyFactor);
  if (direction == -1) WrongAnswerTune(program.platform, program.state.settings);
  s.tempo.gaugeValue = Clamp16(s.tempo.gaugeTimePart + s.tempo.gaugeCredit);

  if (GaugeEmpty(s.tempo.gaugeValue)) {
    RestartGauge(program);
    s.tempo.tempoLevel = static_cast<uint8_t>(s.tempo.tempoLevel - s.tempo.tempoStep);
    const uint8_t colour = TempoColourOf(program, std::max<unsigned>(s.tempo.tempoLevel, 1));
    ClearGaugeHead(program.platform, program.metrics);
    ClearGaugeColumn(program.platform, program.metrics);
    DrawFrame(program.platform, program.metrics, colour, kWhite);
    DrawUnderline(program.platform, program.metrics, s.line.currentLine, colour);
    SweepTune(program.platform, program.state.settings, 3);
  }
  if (GaugeFull(s.tempo.gaugeValue, m.gaugeBottom - m.gaugeTop)) {
    RestartGauge(program);
    s.tempo.tempoLevel = static_cast<uint8_t>(s.tempo.tempoLevel + s.tempo.tempoStep);
    ClearGaugeHead(program.platform, program.metrics);
    FillGaugeColumn(program);
    SetColor(p, TempoColourOf(program, s.tempo.tempoLevel));
    Line(p, m.gaugeLeft + 1, m.gaugeTop, GetMaxX(p) - 1, m.gaugeTop);
    DrawTempoNumber(program);
    TempoUpTune(program.platform, program.state.settings);
    Line(p, m.gaugeLeft + 1, m.gaugeTop, GetMaxX(p) - 1, m.gaugeTop);
  }
  if (s.tempo.tempoLevel == 0) s.tempo.tempoLevel = 1;
  if (s.tempo.tempoLevel == kTopTempoLevel) {
    s.flow.topTempoReached = true;
    return;
  }
  s.tempo.lastTick = TimeOfDaySeconds(p);
  DrawGaugePanel(program);
}

}  // namespace kv
