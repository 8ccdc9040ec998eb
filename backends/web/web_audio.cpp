// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "web_audio.h"

#include <emscripten.h>

#include <cstddef>

extern "C" {

EMSCRIPTEN_KEEPALIVE void kv_web_audio_rate(kv::WebAudio* audio, int rate) {
  audio->tones.Start(rate);
}

// A block of count samples for the page's output.
EMSCRIPTEN_KEEPALIVE const int16_t* kv_web_audio_render(kv::WebAudio* audio, int count) {
  const auto n = static_cast<std::size_t>(count > 0 ? count : 0);
  audio->samples.resize(n);
  audio->tones.Render(emscripten_get_now(), audio->samples.data(), n);
  return audio->samples.data();
}

// Whether the output may rest: silent, and no change of the tone still to come.
EMSCRIPTEN_KEEPALIVE int kv_web_audio_idle(const kv::WebAudio* audio) {
  return audio->tones.Silent() ? 1 : 0;
}

}  // extern "C"

// clang-format off
EM_JS(void, kv_audio_install, (kv::WebAudio* audio), {
  const start = () => {
    if (Module['kvAudio']) {
      if (Module['kvAudio'].state === 'suspended') Module['kvAudio'].resume();
      return;
    }
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    const context = new AudioContextClass();
    const node = context.createScriptProcessor(1024, 0, 1);
    _kv_web_audio_rate(audio, context.sampleRate);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      const at = _kv_web_audio_render(audio, out.length) >> 1;
      let peak = 0;
      for (let i = 0; i < out.length; ++i) {
        out[i] = HEAP16[at + i] / 32768;
        peak = Math.max(peak, Math.abs(out[i]));
      }
      // The loudest sample so far, for the page's own test.
      Module['kvAudioPeak'] = Math.max(Module['kvAudioPeak'] || 0, peak);
      Module['kvAudioBlocks'] = (Module['kvAudioBlocks'] || 0) + 1;
      // Between two tones the output rests: a running context renders 44,100
      // samples a second of silence and wakes the page for each block. The next
      // tone resumes it.
      if (_kv_web_audio_idle(audio) && context.state === 'running') context.suspend();
    };
    node.connect(context.destination);
    Module['kvAudio'] = context;
    Module['kvAudioNode'] = node;
  };
  Module['kvStartAudio'] = start;
  for (const type of ['keydown', 'mousedown', 'touchstart']) {
    window.addEventListener(type, start, true);
  }
});

// A tone is coming: a resting output goes on; it renders the tone at its time.
EM_JS(void, kv_audio_resume, (), {
  const context = Module['kvAudio'];
  if (context && context.state === 'suspended') context.resume();
});

EM_JS(void, kv_audio_stop, (), {
  const start = Module['kvStartAudio'];
  if (start) {
    for (const type of ['keydown', 'mousedown', 'touchstart']) {
      window.removeEventListener(type, start, true);
    }
  }
  // A block already due may still be asked for while the context closes; by then
  // the backend that renders it is gone.
  if (Module['kvAudioNode']) {
    Module['kvAudioNode'].onaudioprocess = null;
    Module['kvAudioNode'].disconnect();
  }
  if (Module['kvAudio']) Module['kvAudio'].close();
  Module['kvAudio'] = null;
  Module['kvAudioNode'] = null;
});
// clang-format on

namespace kv {

void StartWebAudio(WebAudio& audio) {
  kv_audio_install(&audio);
}

void SetWebTone(WebAudio& audio, double nowMs, bool sounding, uint16_t hz) {
  audio.tones.Change(ToneChange{nowMs, sounding, hz});
  if (sounding) kv_audio_resume();
}

void StopWebAudio() {
  kv_audio_stop();
}

}  // namespace kv
