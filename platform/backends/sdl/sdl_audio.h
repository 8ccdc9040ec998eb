#pragma once
// The speaker on an SDL audio device: the shared synthesiser renders the tone in
// the device's callback. Without a device the program runs silent; its timing
// never depends on the sound.

#include <SDL.h>

#include <cstdint>

#include "platform/synthesiser.h"

namespace kv {

struct SdlAudio {
  SDL_AudioDeviceID device = 0;  // 0: silent
  Synthesiser synth;             // owned by the callback while the device is open
};

// Opens the default output device; false (silent) when there is none.
bool OpenAudio(SdlAudio& audio);
void SetAudioTone(SdlAudio& audio, bool sounding, uint16_t hz);
void CloseAudio(SdlAudio& audio);

}  // namespace kv
