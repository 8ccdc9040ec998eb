// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The program's exit codes, as the manual page and the README list them.

namespace kv {

enum class ExitCode : int {
  // Every end the pupil chooses, a closed window included; --help, --version.
  Success = 0,
  // What was asked could not be done: no window, a lost display or output, a
  // report, export or PDF not written, a history not read.
  Failure = 1,
  // A bad command line or key script, an output refused before any work.
  BadUsage = 2,
  // A fault inside the program, memory that ran out included.
  InternalFault = 70,
};

// The code after the signal `signal` ended the program: 128 + signal.
constexpr ExitCode ExitAfterSignal(int signal) {
  return static_cast<ExitCode>(128 + signal);
}

// The number the process ends with.
constexpr int ExitStatus(ExitCode code) {
  return static_cast<int>(code);
}

}  // namespace kv
