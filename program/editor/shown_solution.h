// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The solution of a line as the help (F1) puts it into the answer: the expected
// answer, with the double product moved to the end when the menu's order says so.

#include "exercise/term_text.h"

namespace kv {

// splitFailed is set only when the summands had to be split (the other order).
TermText ShownSolution(const TermText& expected, char level, bool middleTermSecond,
                       bool& splitFailed);

}  // namespace kv
