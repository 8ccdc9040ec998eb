// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once

namespace kv {

struct Program;

// The success balance of the exercise just ended; Enter leads back to the menu,
// Esc ends the run (quitRequested). Returns with a cleared text screen.
void ShowResults(Program& program);
// The share of right lines as the balance shows it: 0..100, 0 when nothing was judged.
int ResultsPercentage(int accepted, int attempted);

}  // namespace kv
