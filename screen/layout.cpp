/*
 * Turns the size of the open graphics screen into the shared pixel measures in program.metrics.
 * Graphics must be open first, and ComputeScreenMetrics must run before ScaleX and ScaleY, which
 * multiply its rightX and bottomY by a fraction.
 */
#include "screen/layout.h"

#include "app/program.h"
#include "screen/nearest.h"

namespace kv {

void ComputeScreenMetrics(Program& program) {
  ScreenMetrics& m = program.metrics;
  const int maxX = GetMaxX(program.platform);
  const int maxY = GetMaxY(program.platform);
  // The right edge is one pixel inside the largest x, the bottom is the largest y itself. With 639
  // and 479, rightX is 638, textLeft 64 and firstLineY 96.
  m.rightX = static_cast<int16_t>(maxX - 1);
  m.bottomY = static_cast<int16_t>(maxY);
  m.textLeft = static_cast<int16_t>(Nearest(m.rightX * 0.1));
  m.firstLineY = static_cast<int16_t>(Nearest(m.bottomY * 0.2));
  m.lineSpacing = static_cast<int16_t>(Nearest(m.bottomY * 0.17));
  m.lineBoxWidth = static_cast<int16_t>(Nearest(m.rightX * 0.78));
  m.lineBoxHeight = static_cast<int16_t>(Nearest(m.bottomY * 0.13));
  m.gaugeLeft = static_cast<int16_t>(Nearest(m.rightX * 0.9));
  m.gaugeTop = static_cast<int16_t>(Nearest(m.bottomY * 0.15));
  m.gaugeBottom = static_cast<int16_t>(Nearest(m.bottomY * 0.93));
}

// The screen class only, for now: the values by class come with the exercise screen.
void ComputeLayout(Program& program) {
  program.metrics.screenClass =
      ScreenClassFor(GetMaxX(program.platform), GetMaxY(program.platform));
  // The class is kept in two places, which must stay equal.
  program.state.screenClass = program.metrics.screenClass;
}

int ScaleX(const Program& program, double r) {
  return Nearest(program.metrics.rightX * r);
}
int ScaleY(const Program& program, double r) {
  return Nearest(program.metrics.bottomY * r);
}

}  // namespace kv
