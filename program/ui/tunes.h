// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The program's tunes. Each plays only while sound is on and returns at once,
// without its pauses, when it is off.

#include <array>
#include <cstdint>

namespace kv {

struct Platform;
struct Settings;

inline constexpr std::array<uint16_t, 22> kFanfareNotes = {
    264, 330, 396, 528, 396, 330, 264, 352,  440,  528,  440,
    352, 264, 330, 396, 528, 660, 792, 1056, 1320, 1584, 1056};
// Indexed from 1 by the melody.
inline constexpr std::array<uint16_t, 9> kScaleNotes = {330, 352, 396, 440, 475,
                                                        528, 594, 660, 704};
inline constexpr std::array<uint8_t, 34> kMelodySteps = {2, 1, 2, 3, 2, 3, 4, 3, 4, 5, 4, 5,
                                                         6, 5, 6, 7, 6, 7, 8, 7, 8, 9, 6, 4,
                                                         2, 4, 6, 9, 6, 4, 2, 4, 6, 9};

// The single tones of the program: a frequency and a length.
struct Beep {
  uint16_t hz;
  int ms;
};
inline constexpr Beep kStartClick = {440, 3};       // at the start, whether sound is on or off
inline constexpr Beep kLineBeep = {1760, 50};       // a line of a new sheet appears
inline constexpr Beep kClearLineBeep = {500, 100};  // Backspace clears the answer
inline constexpr Beep kDeleteBeep = {600, 100};     // the left arrow deletes a character

// One tone for its length, then silence; only while sound is on.
void PlayBeep(Platform& platform, const Settings& settings, Beep beep);
// The same whether sound is on or off.
void PlayBeepAlways(Platform& platform, Beep beep);

// The tempo level rises.
void TempoUpTune(Platform& platform, const Settings& settings);
// Falling sweeps: 3 when the tempo level falls, 1 after a line solved with help.
void SweepTune(Platform& platform, const Settings& settings, uint8_t sweeps);
// An answer line was not accepted.
void WrongAnswerTune(Platform& platform, const Settings& settings);
// An abort question was just asked.
void AbortSignal(Platform& platform, const Settings& settings);
// The top tempo level was reached.
void TopTempoTune(Platform& platform, const Settings& settings);
// A tone rising from 420 Hz to 1820 Hz in steps of 20 Hz and 3 ms; its last tone
// keeps sounding until the caller silences the speaker.
void RisingToneTune(Platform& platform, const Settings& settings);

}  // namespace kv
