#pragma once
// A mono 16-bit PCM WAV file written as the samples come; the header's sizes are
// filled in when it is closed.

#include <cstdint>
#include <cstdio>
#include <string>

namespace kv {

struct WavWriter {
  std::FILE* file = nullptr;
  int sampleRate = 44100;
  uint64_t samplesWritten = 0;
};

bool OpenWav(WavWriter& w, const std::string& path, int sampleRate);
void AppendWav(WavWriter& w, const int16_t* samples, std::size_t count);
bool CloseWav(WavWriter& w);

}  // namespace kv
