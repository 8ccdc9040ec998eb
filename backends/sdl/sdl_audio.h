// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The speaker on an SDL audio device: the shared synthesiser renders the tone in
// the device's callback. Without a device the program runs silent; its timing
// never depends on the sound. A device that has been silent for a second is
// closed, so that a waiting program has no sound thread waking it; the next tone
// opens it again.

#include <SDL.h>

#include <cstdint>

#include "sound/synthesiser.h"

namespace kv {

struct SdlAudio {
  bool available = false;        // a device could be opened at start
  SDL_AudioDeviceID device = 0;  // 0 while closed
  Synthesiser synth;             // owned by the callback while the device is open
};

// Opens the default output device; false (silent) when there is none.
bool StartAudio(SdlAudio& audio);
// The speaker's new state; opens the device again for a tone.
void SetAudioTone(SdlAudio& audio, bool sounding, uint16_t hz);
// Closes the device if its sound has died away.
void RestAudio(SdlAudio& audio);
void StopAudio(SdlAudio& audio);

}  // namespace kv
