// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The time budget on the exercise screen: the gauge that drains with the clock
// and fills with accepted lines, and the tempo level it raises and lowers. The
// arithmetic is the core's; these procedures keep it in the record and draw it.

namespace kv {

struct Program;
struct Platform;
struct ScreenMetrics;
struct TempoState;
struct TimeOfDay;

// Seconds since midnight of the clock; hundredths are left out.
double TimeOfDaySeconds(Platform& platform);
void PrepareTimeBudget(TempoState& tempo);
void StartTempo(TempoState& tempo, const ScreenMetrics& metrics);
// direction +1 after an accepted line, -1 after any other verdict, 0 while the
// pupil thinks.
void TempoTick(Program& program, int direction);
// The time of day at which a tick with direction 0 can next find the gauge other
// than the last tick left it (at once when a tune played after its restart);
// until then it would draw nothing and change nothing but the time of the last
// tick.
TimeOfDay NextGaugeChange(Platform& platform, const TempoState& tempo);

}  // namespace kv
