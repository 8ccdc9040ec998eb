#include "app/exercise_flow.h"

#include "app/program.h"

namespace kv {

// Until the line flow is built: the exercise screen waits for Esc, which ends
// the exercise as a confirmed abort does.
void RunExercise(Program& program) {
  Platform& p = program.platform;
  for (;;) {
    const uint8_t key = ReadKey(p);
    if (key == 0) {
      ReadKey(p);
      continue;
    }
    if (key == 27) break;
  }
  program.state.abortRequested = true;
}

}  // namespace kv
