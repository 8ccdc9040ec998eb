// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Colour roles. In monochrome mode (the word "SW" as first parameter, or a
// two-colour screen of class 1 or 3) every role answers 15. Nothing is stored:
// both conditions are looked at on every call.

#include <cstdint>
#include <string_view>

namespace kv {

struct DisplayState;
struct ScreenMetrics;

namespace ColourScheme {

bool IsMonoLikeScreen(const ScreenMetrics& metrics);
bool IsMonochromeWord(std::string_view firstParameter);
bool MonochromeRequested(const DisplayState& display);

uint8_t Yellow(const DisplayState& display, const ScreenMetrics& metrics);
uint8_t Green(const DisplayState& display, const ScreenMetrics& metrics);
uint8_t LightRed(const DisplayState& display, const ScreenMetrics& metrics);
uint8_t LightBlue(const DisplayState& display, const ScreenMetrics& metrics);
uint8_t Red(const DisplayState& display, const ScreenMetrics& metrics);
uint8_t TempoColour(const DisplayState& display, const ScreenMetrics& metrics, unsigned tempoLevel);

}  // namespace ColourScheme
}  // namespace kv
