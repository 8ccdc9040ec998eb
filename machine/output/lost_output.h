// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A requested output (the trace, the sound file, a screenshot) that could not be
// written in full. The first failure is reported on standard error, and the run
// ends with exit code 1 at its next wait, through the exit handler; a run that the
// pupil ended keeps code 1 too.

#include <string>
#include <string_view>

#include "exit/exit_code.h"
#include "text/bilingual.h"

namespace kv {

struct Platform;

struct LostOutput {
  bool lost = false;
};

// what: the output's name ({"Tondatei", "sound file"}); error: errno.
void ReportLostOutput(Platform& p, const Bilingual& what, const std::string& path, int error);
// The same with the reason in words (German / English).
void ReportLostOutput(Platform& p, const Bilingual& what, const std::string& path,
                      std::string_view reason);
// Ends the run when an output was lost, unless the exit handlers already run.
void EndOnLostOutput(Platform& p);
// The exit code of a run that ended with code, after its outputs were closed.
ExitCode ExitCodeAfterOutputs(const Platform& p, ExitCode code);

}  // namespace kv
