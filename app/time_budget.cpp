/*
 * Converts the clock to seconds and sets the starting values of the gauge and tempo; StartTempo
 * reads the gauge's edges, so the metrics must be filled in first.
 */
#include "app/time_budget.h"

#include "app/program.h"
#include "screen/nearest.h"

namespace kv {

// 01:02:03 gives 3600 + 120 + 3 = 3723.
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
  s.gaugeHalf = static_cast<int16_t>(Nearest((m.gaugeBottom - m.gaugeTop) / 2.0));
  s.gaugeTimePart = s.gaugeHalf;
  s.gaugeCredit = 0;
}

}  // namespace kv
