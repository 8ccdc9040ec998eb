#pragma once

namespace kv {

struct Program;

// The success balance of the exercise just ended; Enter leads back to the menu,
// Esc ends the run (quitRequested). Returns with a cleared text screen.
void ShowResults(Program& program);

}  // namespace kv
