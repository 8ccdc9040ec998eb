// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "ui/colour_scheme.h"

#include "colour/palette.h"
#include "screen/screen_metrics.h"
#include "state/program_state.h"

namespace kv::ColourScheme {
namespace {

uint8_t Select(const ProgramState& state, const ScreenMetrics& metrics, uint8_t colour) {
  if (IsMonoLikeScreen(metrics)) return kWhite;
  if (MonochromeRequested(state)) return kWhite;
  return colour;
}

}  // namespace

bool IsMonoLikeScreen(const ScreenMetrics& metrics) {
  return metrics.screenClass == 1 || metrics.screenClass == 3;
}

bool IsMonochromeWord(std::string_view word) {
  return word == "SW" || word == "sW" || word == "Sw" || word == "sw";
}

bool MonochromeRequested(const ProgramState& state) {
  return IsMonochromeWord(state.display.firstParameter);
}

uint8_t Yellow(const ProgramState& s, const ScreenMetrics& m) {
  return Select(s, m, kYellow);
}
uint8_t Green(const ProgramState& s, const ScreenMetrics& m) {
  return Select(s, m, kGreen);
}
uint8_t LightRed(const ProgramState& s, const ScreenMetrics& m) {
  return Select(s, m, kLightRed);
}
uint8_t LightBlue(const ProgramState& s, const ScreenMetrics& m) {
  return Select(s, m, kLightBlue);
}
uint8_t Red(const ProgramState& s, const ScreenMetrics& m) {
  return Select(s, m, kRed);
}

uint8_t TempoColour(const ProgramState& s, const ScreenMetrics& m, unsigned tempoLevel) {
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
    default:
      colour = kCyan;
  }
  return Select(s, m, colour);
}

}  // namespace kv::ColourScheme
