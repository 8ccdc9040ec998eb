// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "ui/colour_scheme.h"

#include "screen/screen_metrics.h"
#include "state/program_state.h"

namespace kv::ColourScheme {
namespace {

uint8_t Select(const DisplayState& display, const ScreenMetrics& metrics, uint8_t colour) {
  if (IsMonoLikeScreen(metrics)) return 15;
  if (MonochromeRequested(display)) return 15;
  return colour;
}

}  // namespace

bool IsMonoLikeScreen(const ScreenMetrics& metrics) {
  return metrics.screenClass == 1 || metrics.screenClass == 3;
}

bool IsMonochromeWord(std::string_view word) {
  return word == "SW" || word == "sW" || word == "Sw" || word == "sw";
}

bool MonochromeRequested(const DisplayState& display) {
  return IsMonochromeWord(display.firstParameter);
}

uint8_t Yellow(const DisplayState& d, const ScreenMetrics& m) {
  return Select(d, m, 14);
}
uint8_t Green(const DisplayState& d, const ScreenMetrics& m) {
  return Select(d, m, 2);
}
uint8_t LightRed(const DisplayState& d, const ScreenMetrics& m) {
  return Select(d, m, 12);
}
uint8_t LightBlue(const DisplayState& d, const ScreenMetrics& m) {
  return Select(d, m, 9);
}
uint8_t Red(const DisplayState& d, const ScreenMetrics& m) {
  return Select(d, m, 4);
}

uint8_t TempoColour(const DisplayState& d, const ScreenMetrics& m, unsigned tempoLevel) {
  uint8_t colour = 3;
  switch (tempoLevel) {
    case 3:
    case 4:
      colour = 2;
      break;
    case 5:
    case 6:
      colour = 9;
      break;
    case 7:
    case 8:
    case 9:
      colour = 5;
      break;
    default:
      colour = 3;
  }
  return Select(d, m, colour);
}

}  // namespace kv::ColourScheme
