#include "editor/abort_confirmation.h"

#include "numbers/nearest.h"
#include "screen/frame.h"
#include "screen/term_drawing.h"
#include "state/program.h"
#include "ui/colour_scheme.h"
#include "ui/tunes.h"

namespace kv {

void ConfirmExerciseAbort(Program& program, int8_t& cursor, bool& abort) {
  Platform& p = program.platform;
  const ScreenMetrics& m = program.metrics;
  ClearStatusArea(program);
  AbortSignal(program);

  const uint8_t yellow = ColourScheme::Yellow(program.state, m);
  const int y = Nearest((m.statusY - 0.002) * m.bottomY);
  const bool larger = m.screenClass == 2 || m.screenClass == 4;
  const auto questionSize = static_cast<uint8_t>(larger ? m.statusTextSize + 1 : m.statusTextSize);
  DrawTermText(program, questionSize, Nearest(0.03 * m.rightX), y, MakeTermText(kAbortQuestion),
               yellow);
  const int trailX = Nearest(0.6 * m.rightX);
  if (m.screenClass == 1)
    DrawTermText(program, m.statusTextSize, trailX, y, MakeTermText(kAbortTrailClass1), yellow);
  if (m.screenClass == 3)
    DrawTermText(program, m.statusTextSize, trailX, y, MakeTermText(kAbortTrailClass3), yellow);

  for (;;) {
    const uint8_t key = ReadKey(p);
    if (key == 0) {
      ReadKey(p);
      continue;
    }
    if (key == 'J' || key == 'j') {
      abort = true;
      return;
    }
    if (key == 'N' || key == 'n') break;
  }
  ClearStatusArea(program);
  DrawTermText(program, m.statusTextSize, Nearest(m.statusX * m.rightX),
               Nearest(m.statusY * m.bottomY), MakeTermText(m.statusText),
               program.state.foreColour);
  cursor = static_cast<int8_t>(cursor - 1);
}

}  // namespace kv
