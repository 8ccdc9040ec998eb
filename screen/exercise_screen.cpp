/*
 * Opens the graphics screen and prepares an exercise on it, in a fixed order: the metrics need the
 * open screen's size, and the exercise state, the tempo and the gauge's start time follow once the
 * layout stands.
 */
#include "screen/exercise_screen.h"

#include <stdexcept>

#include "app/program.h"
#include "app/program_run.h"
#include "app/time_budget.h"
#include "platform/services.h"
#include "screen/layout.h"

namespace kv {

void OpenExerciseScreen(Program& program) {
  OpenGraphics(program);
  // The option is cleared before the throw, so the fault strikes once and a later call gets
  // through. The title does not use it up.
  if (program.options.failFirstExerciseScreen && !program.state.titleShowing) {
    program.options.failFirstExerciseScreen = false;
    throw std::runtime_error("injected fault in the first exercise screen");
  }
  ComputeScreenMetrics(program);
  ComputeLayout(program);
  ResetExerciseState(program);
  StartTempo(program);
  program.state.gaugeStart = TimeOfDaySeconds(program.platform);
}

// The frame and the status line come with the exercise screen's drawing.
void DrawStatusLine(Program& program) {
  (void)program;
}

}  // namespace kv
