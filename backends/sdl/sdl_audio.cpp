// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "sdl_audio.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace kv {
namespace {

// Buffers of about 10 ms, so that a tone change is heard that soon.
constexpr int kWantedRate = 48000;
constexpr Uint16 kWantedSamples = 512;

extern "C" void FillAudio(void* userdata, Uint8* stream, int length) {
  auto* synth = static_cast<Synthesiser*>(userdata);
  // Silence that stays silence needs no rendering.
  if (synth->level == 0.0 && synth->targetLevel == 0.0) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
    return;
  }
  RenderSamples(*synth, reinterpret_cast<int16_t*>(stream),
                static_cast<std::size_t>(length) / sizeof(int16_t));
}

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the ALSA library, which SDL tries last,
// writes its failures on standard error; the program runs silent instead, so
// they are told to SDL only. SDL loads the same library, so the handler holds.
void QuietenAlsa() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && *driver && std::strcmp(driver, "alsa") != 0) return;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(&IgnoreAlsaError);
  // The library stays loaded: SDL uses it, and the handler must stay valid.
}

bool OpenDevice(SdlAudio& audio) {
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kWantedSamples;
  wanted.callback = &FillAudio;
  wanted.userdata = &audio.synth;
  SDL_AudioSpec obtained{};
  // The rate and buffer may be the device's own; the format stays what the synthesiser writes.
  audio.device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (audio.device == 0) return false;
  audio.synth.sampleRate = obtained.freq;
  SDL_PauseAudioDevice(audio.device, 0);
  return true;
}

}  // namespace

bool StartAudio(SdlAudio& audio) {
  audio.synth = Synthesiser{};
  QuietenAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (!OpenDevice(audio)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  audio.available = true;
  return true;
}

void SetAudioTone(SdlAudio& audio, bool sounding, uint16_t hz) {
  if (!audio.available) return;
  if (audio.device == 0) {
    if (!sounding || !OpenDevice(audio)) return;
  }
  SDL_LockAudioDevice(audio.device);
  SetTone(audio.synth, sounding, hz);
  SDL_UnlockAudioDevice(audio.device);
}

void RestAudio(SdlAudio& audio) {
  if (audio.device == 0) return;
  SDL_LockAudioDevice(audio.device);
  const bool silent = audio.synth.level == 0.0 && audio.synth.targetLevel == 0.0;
  SDL_UnlockAudioDevice(audio.device);
  if (!silent) return;
  SDL_CloseAudioDevice(audio.device);
  audio.device = 0;
}

void StopAudio(SdlAudio& audio) {
  if (!audio.available) return;
  if (audio.device != 0) SDL_CloseAudioDevice(audio.device);
  audio.device = 0;
  audio.available = false;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace kv
