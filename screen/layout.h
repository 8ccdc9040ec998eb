#pragma once

namespace kv {

struct Program;

// The base metrics from the open screen's largest coordinates.
void ComputeScreenMetrics(Program& program);
// The screen class and the values that follow from it.
void ComputeLayout(Program& program);
int ScaleX(const Program& program, double r);
int ScaleY(const Program& program, double r);

}  // namespace kv
