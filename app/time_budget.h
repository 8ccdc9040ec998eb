#pragma once

namespace kv {

struct Program;
struct Platform;

// Seconds since midnight of the clock; hundredths are left out.
double TimeOfDaySeconds(Platform& platform);
void PrepareTimeBudget(Program& program);
void StartTempo(Program& program);

}  // namespace kv
