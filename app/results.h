#pragma once

namespace kv {

struct Program;

// The success balance; Enter leads back to the menu, Esc ends the run.
void ShowResults(Program& program);

}  // namespace kv
