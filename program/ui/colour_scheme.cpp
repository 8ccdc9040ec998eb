// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "ui/colour_scheme.h"

#include "colour/palette.h"
#include "screen/screen_metrics.h"
#include "state/program_state.h"

namespace kv::ColourScheme {
namespace {

// The single place where monochrome mode takes effect: a role names its normal colour and gets
// white instead if either condition holds. A new role has to pass through here too, or it would
// stay coloured on a monochrome screen.
uint8_t Select(const DisplayState& display, const ScreenMetrics& metrics, uint8_t colour) {
  if (IsMonoLikeScreen(metrics)) return kWhite;
  if (MonochromeRequested(display)) return kWhite;
  return colour;
}

}  // namespace

bool IsMonoLikeScreen(const ScreenMetrics& metrics) {
  return metrics.screenClass == 1 || metrics.screenClass == 3;
}

// Compares the whole word in its four spellings of upper and lower case, so an empty or longer
// parameter such as "SW1" does not match.
bool IsMonochromeWord(std::string_view word) {
  return word == "SW" || word == "sW" || word == "Sw" || word == "sw";
}

bool MonochromeRequested(const DisplayState& display) {
  return IsMonochromeWord(display.firstParameter);
}

uint8_t Yellow(const DisplayState& d, const ScreenMetrics& m) {
  return Select(d, m, kYellow);
}
uint8_t Green(const DisplayState& d, const ScreenMetrics& m) {
  return Select(d, m, kGreen);
}
uint8_t LightRed(const DisplayState& d, const ScreenMetrics& m) {
  return Select(d, m, kLightRed);
}
uint8_t LightBlue(const DisplayState& d, const ScreenMetrics& m) {
  return Select(d, m, kLightBlue);
}
uint8_t Red(const DisplayState& d, const ScreenMetrics& m) {
  return Select(d, m, kRed);
}

// Groups the levels into colours before the monochrome test. Level 4 gives green and level 5 light
// blue, but on a screen of class 3 both come back as white.
uint8_t TempoColour(const DisplayState& d, const ScreenMetrics& m, unsigned tempoLevel) {
  uint8_t colour = kCyan;
  switch (tempoLevel) {
    case 3:
    case 4:
      colour = kGreen;
      break;
    case 5:
    case 6:
      colour = kLightBlue;
      break;
    case 7:
    case 8:
    case 9:
      colour = kMagenta;
      break;
    // Levels 0, 1 and 2 and those above 9 end here.
    default:
      colour = kCyan;
  }
  return Select(d, m, colour);
}

}  // namespace kv::ColourScheme
