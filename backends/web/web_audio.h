// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The speaker through Web Audio: the shared synthesiser renders the tone into the
// page's audio output. Browsers start sound only after a key or a click on the
// page, so the output is made at the first of them; tones before it are silent.

#include <cstdint>
#include <vector>

#include "tone_schedule.h"

namespace kv {

// A change is heard this long after the program made it: time for blocks of
// about 20 ms and a main thread that wakes every 10 to 50 ms.
inline constexpr double kWebAudioLatencyMs = 80;

struct WebAudio {
  ToneSchedule tones{kWebAudioLatencyMs};
  std::vector<int16_t> samples;  // the block the page asks for
};

// Arranges for the output to start at the first key or click.
void StartWebAudio(WebAudio& audio);
// The speaker changed at nowMs (emscripten_get_now's clock).
void SetWebTone(WebAudio& audio, double nowMs, bool sounding, uint16_t hz);
void StopWebAudio();

}  // namespace kv
