#pragma once
// The speaker through Web Audio: the shared synthesiser renders the tone into the
// page's audio output. Browsers start sound only after a key or a click on the
// page, so the output is made at the first of them; tones before it are silent.

#include <cstdint>
#include <vector>

#include "platform/synthesiser.h"

namespace kv {

struct WebAudio {
  Synthesiser synth;
  std::vector<int16_t> samples;  // the block the page asks for
};

// Arranges for the output to start at the first key or click.
void StartWebAudio(WebAudio& audio);
void SetWebTone(WebAudio& audio, bool sounding, uint16_t hz);
void StopWebAudio();

}  // namespace kv
