#pragma once
// The time budget: a gauge that drains with the clock and fills with accepted
// lines, and the tempo level it raises and lowers.

namespace kv {

struct Program;
struct Platform;

inline constexpr double kSecondsPerDay = 24.0 * 3600.0;

// Seconds since midnight of the clock; hundredths are left out.
double TimeOfDaySeconds(Platform& platform);
// Seconds from `start` to `now`, both times of day; a day is added when the clock
// went past midnight in between.
double SecondsBetween(double start, double now);
void PrepareTimeBudget(Program& program);
void StartTempo(Program& program);
// direction +1 after an accepted line, -1 after any other verdict, 0 while the
// pupil thinks.
void TempoTick(Program& program, int direction);

}  // namespace kv
