#pragma once

namespace kv {

struct Program;

// Menu and confirmation until the pupil confirms a training area.
void RunMenuLoop(Program& program);

}  // namespace kv
