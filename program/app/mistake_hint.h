// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Hints for the pupil, when asked for (--hinweise): after "nicht akzeptiert" the
// status line explains the mistake of the line for the length of the verdict
// pause, then shows its key summary again. Without the option nothing changes.

#include "answer/diagnosis.h"

namespace kv {

struct Program;

// The diagnosis of the line just judged; no mistake unless it was not accepted,
// and none looked for when neither the hints nor the recorder want it.
Diagnosis DiagnoseJudgedLine(const Program& program, int line);
// Draws the explanation in the status line when hints are on and the line has a
// mistake; true when it drew one, which RestoreStatusLine then takes away.
bool ShowMistakeHint(Program& program, const Diagnosis& diagnosis);
void RestoreStatusLine(Program& program);

// The explanation as the status line draws it: code page 437, exponents as
// exponent codes, the multiplication dot as '*'.
TermText HintText(std::string_view explanation);

}  // namespace kv
