// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// What the procedures of the program work on: the machine, the program-wide
// state and the screen metrics, plus the run's fixed options.

#include <cstdint>
#include <memory>
#include <optional>

#include "record/exercise_recorder.h"
#include "run/platform.h"
#include "screen/screen_metrics.h"
#include "state/program_state.h"

namespace kv {

struct RunOptions {
  std::optional<uint64_t> seed;  // instead of the time of day
  bool failFirstExerciseScreen = false;
  // Where exercises and judged lines are recorded; NoHistory keeps nothing.
  std::shared_ptr<ExerciseRecorder> recorder = std::make_shared<NoHistory>();
  // The status line explains the mistake of a line not accepted (--hinweise).
  bool mistakeHints = false;
};

struct Program {
  Platform& platform;
  ProgramState& state;
  ScreenMetrics& metrics;
  RunOptions options;
};

}  // namespace kv
