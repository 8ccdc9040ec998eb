// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "editor/abort_confirmation.h"

#include <cstddef>
#include <string_view>

#include "numbers/nearest.h"
#include "screen/frame.h"
#include "screen/term_drawing.h"
#include "state/program.h"
#include "ui/colour_scheme.h"
#include "ui/tunes.h"

namespace kv {
namespace {

// The trail runs on from the question's arrows towards the frame. Where the stroke
// font draws it wider than the room before the frame line (on 640 x 200 it would
// reach past the screen's edge), its last groups of dashes or arrows are left off,
// so that it still ends with a whole group inside the status area, which the
// answer N clears again.
std::string_view FittingTrail(const Platform& p, const ScreenMetrics& m, std::string_view trail,
                              int x) {
  const int areaRight = m.rightX - 1;
  while (!trail.empty() && x + TextWidth(p, trail) > areaRight) {
    const std::size_t blank = trail.find_last_of(' ');
    trail = trail.substr(0, blank == std::string_view::npos ? 0 : blank);
  }
  return trail;
}

void DrawTrail(Program& program, std::string_view trail, int x, int y, uint8_t colour) {
  const int size = program.metrics.statusTextSize;
  SetTextStyle(program.platform, kSmallFont, 0, size);
  DrawTermText(program, size, x, y,
               MakeTermText(FittingTrail(program.platform, program.metrics, trail, x)), colour);
}

}  // namespace

void ConfirmExerciseAbort(Program& program, int8_t& cursor, bool& abort) {
  Platform& p = program.platform;
  const ScreenMetrics& m = program.metrics;
  ClearStatusArea(program.platform, program.metrics);
  AbortSignal(program.platform, program.state.settings);

  const uint8_t yellow = ColourScheme::Yellow(program.state.display, m);
  const int y = Nearest((m.statusY - 0.002) * m.bottomY);
  const bool larger = m.screenClass == 2 || m.screenClass == 4;
  const auto questionSize = static_cast<uint8_t>(larger ? m.statusTextSize + 1 : m.statusTextSize);
  DrawTermText(program, questionSize, Nearest(0.03 * m.rightX), y, MakeTermText(kAbortQuestion),
               yellow);
  const int trailX = Nearest(0.6 * m.rightX);
  if (m.screenClass == 1) DrawTrail(program, kAbortTrailClass1, trailX, y, yellow);
  if (m.screenClass == 3) DrawTrail(program, kAbortTrailClass3, trailX, y, yellow);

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
  ClearStatusArea(program.platform, program.metrics);
  DrawTermText(program, m.statusTextSize, Nearest(m.statusX * m.rightX),
               Nearest(m.statusY * m.bottomY), MakeTermText(m.statusText),
               program.state.display.foreColour);
  cursor = static_cast<int8_t>(cursor - 1);
}

}  // namespace kv
