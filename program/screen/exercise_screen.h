// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once

namespace kv {

struct Program;

// Opens a graphics screen for an exercise or the title: graphics on, metrics and
// layout, the per-exercise state reset, the tempo started.
void OpenExerciseScreen(Program& program);
// The frame in the tempo colour and the key summary under the sheet.
void DrawStatusLine(Program& program);
// The key summary alone, as DrawStatusLine draws it.
void DrawStatusText(Program& program);

}  // namespace kv
