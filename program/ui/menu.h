// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The main menu of the text screen: the seven training areas, the sound and
// order settings, the confirmation of a choice and the abort question.

namespace kv {

struct Program;

// Draws the menu and handles its keys until a training area is chosen; stores
// level and difficulty. Esc confirmed with j ends the program instead.
void MainMenu(Program& program);
// Menu and confirmation until the pupil confirms a training area.
void RunMenuLoop(Program& program);

}  // namespace kv
