// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Fills the sheet with five new exercise lines of the training area and shows
// them: blanks the sheet, then per line the task, a neutral face and a beep.

namespace kv {

struct Program;

// Called with sheetBuilding already true; leaves it false.
void BuildSheet(Program& program);

}  // namespace kv
