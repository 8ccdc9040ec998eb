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

// Opens the exercise screen and draws its status line. The metrics are computed right after
// graphics is open, because the layout and the tempo start both take them. DrawStatusLine draws
// the frame in the colour of the tempo level and leaves the text to DrawStatusText.
void OpenExerciseScreen(Program& program) {
  OpenGraphics(program);
  if (program.options.failFirstExerciseScreen && !program.state.flow.titleShowing) {
    // Cleared before the throw, so the fault strikes once and the next opening gets past this
    // point.
    program.options.failFirstExerciseScreen = false;
    throw std::runtime_error("injected fault in the first exercise screen");
  }
  ComputeScreenMetrics(program.platform, program.metrics);
  ComputeLayout(program.platform, program.metrics, program.state.tempo);
  ResetExerciseState(program);
  StartTempo(program.state.tempo, program.metrics);
  // Read last, so the time the setup takes lies before the gauge's start.
  program.state.tempo.gaugeStart = TimeOfDaySeconds(program.platform);
}

void DrawStatusLine(Program& program) {
  const ScreenMetrics& m = program.metrics;
  DrawFrame(program.platform, program.metrics,
            ColourScheme::TempoColour(program.state.display, m, program.state.tempo.tempoLevel),
            kWhite);
  // Comes after the frame, so the text lies on top wherever the two meet.
  DrawStatusText(program);
}

void DrawStatusText(Program& program) {
  const ScreenMetrics& m = program.metrics;
  DrawTermText(program, m.statusTextSize, ScaleX(program.metrics, m.statusX),
               ScaleY(program.metrics, m.statusY), MakeTermText(m.statusText),
               program.state.display.foreColour);
}

}  // namespace kv
