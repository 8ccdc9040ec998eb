// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Colour roles. In monochrome mode (the word "SW" as first parameter, or a
// two-colour screen of class 1 or 3) every role answers 15. Nothing is stored:
// both conditions are looked at on every call.

#include <cstdint>
#include <string_view>

namespace kv {

struct ProgramState;
struct ScreenMetrics;

namespace ColourScheme {

bool IsMonoLikeScreen(const ScreenMetrics& metrics);
bool IsMonochromeWord(std::string_view firstParameter);
bool MonochromeRequested(const ProgramState& state);

uint8_t Yellow(const ProgramState& state, const ScreenMetrics& metrics);
uint8_t Green(const ProgramState& state, const ScreenMetrics& metrics);
uint8_t LightRed(const ProgramState& state, const ScreenMetrics& metrics);
uint8_t LightBlue(const ProgramState& state, const ScreenMetrics& metrics);
uint8_t Red(const ProgramState& state, const ScreenMetrics& metrics);
uint8_t TempoColour(const ProgramState& state, const ScreenMetrics& metrics, unsigned tempoLevel);

}  // namespace ColourScheme
}  // namespace kv
