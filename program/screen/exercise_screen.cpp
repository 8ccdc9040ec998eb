// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "screen/exercise_screen.h"

#include <stdexcept>

#include "app/program_run.h"
#include "budget/time_budget.h"
#include "colour/palette.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/term_drawing.h"
#include "services/services.h"
#include "state/program.h"
#include "ui/colour_scheme.h"

namespace kv {

void OpenExerciseScreen(Program& program) {
  OpenGraphics(program);
  if (program.options.failFirstExerciseScreen && !program.state.flow.titleShowing) {
    program.options.failFirstExerciseScreen = false;
    throw std::runtime_error("injected fault in the first exercise screen");
  }
  ComputeScreenMetrics(program);
  ComputeLayout(program);
  ResetExerciseState(program);
  StartTempo(program);
  program.state.tempo.gaugeStart = TimeOfDaySeconds(program.platform);
}

void DrawStatusLine(Program& program) {
  const ScreenMetrics& m = program.metrics;
  DrawFrame(program, ColourScheme::TempoColour(program.state, m, program.state.tempo.tempoLevel),
            kWhite);
  DrawStatusText(program);
}

void DrawStatusText(Program& program) {
  const ScreenMetrics& m = program.metrics;
  DrawTermText(program, m.statusTextSize, ScaleX(program, m.statusX), ScaleY(program, m.statusY),
               MakeTermText(m.statusText), program.state.display.foreColour);
}

}  // namespace kv
