#pragma once

namespace kv {

struct Program;

// The graphics title; returns on Enter, ends the program on Esc.
void TitleScreen(Program& program);

}  // namespace kv
