#include "platform/backends/sdl/sdl_audio.h"

namespace kv {
namespace {

// Small buffers, so that a tone change is heard within a few milliseconds.
constexpr int kWantedRate = 48000;
constexpr Uint16 kWantedSamples = 256;

extern "C" void FillAudio(void* userdata, Uint8* stream, int length) {
  auto* synth = static_cast<Synthesiser*>(userdata);
  RenderSamples(*synth, reinterpret_cast<int16_t*>(stream),
                static_cast<std::size_t>(length) / sizeof(int16_t));
}

}  // namespace

bool OpenAudio(SdlAudio& audio) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kWantedSamples;
  wanted.callback = &FillAudio;
  wanted.userdata = &audio.synth;
  SDL_AudioSpec obtained{};
  audio.synth = Synthesiser{};
  // The rate and buffer may be the device's own; the format stays what the synthesiser writes.
  audio.device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (audio.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  audio.synth.sampleRate = obtained.freq;
  SDL_PauseAudioDevice(audio.device, 0);
  return true;
}

void SetAudioTone(SdlAudio& audio, bool sounding, uint16_t hz) {
  if (audio.device == 0) return;
  SDL_LockAudioDevice(audio.device);
  SetTone(audio.synth, sounding, hz);
  SDL_UnlockAudioDevice(audio.device);
}

void CloseAudio(SdlAudio& audio) {
  if (audio.device == 0) return;
  SDL_CloseAudioDevice(audio.device);
  audio.device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace kv
