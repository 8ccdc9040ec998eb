#pragma once

namespace kv {

struct Program;

// Sheets of five lines until the pupil aborts or reaches the top tempo.
void RunExercise(Program& program);

}  // namespace kv
