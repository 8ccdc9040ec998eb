// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A mono 16-bit PCM WAV file written as the samples come. Every write is checked:
// the header's sizes, filled in when the file is closed, count the samples that
// reached the file, so the file is valid up to the first failure. A file that
// cannot be rewritten (a pipe) gets the sizes of the longest file in its header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// The RIFF sizes are 32 bits: the data of a file can take this many samples.
inline constexpr uint64_t kMaxWavSamples = (0xFFFFFFFFULL - 36) / 2;

struct WavWriter {
  int fd = -1;
  int sampleRate = 44100;
  bool rewritable = false;      // the header can be written again at close
  uint64_t bytesInFile = 0;     // bytes that reached the file, header included
  uint64_t samplesWritten = 0;  // samples handed over
  std::vector<unsigned char> buffer;
  int error = 0;  // errno of the first failure; nothing is written after it
};

inline bool WavOpen(const WavWriter& w) {
  return w.fd >= 0;
}

// Opens (creates or truncates) the file and writes its header; false with errno
// when it cannot be opened or cannot take the header (a full disk).
bool OpenWav(WavWriter& w, const std::string& path, int sampleRate);
// False once a write has failed (w.error says why).
bool AppendWav(WavWriter& w, const int16_t* samples, std::size_t count);
// Writes what is left, the header's sizes and closes; false on a failure (w.error).
bool CloseWav(WavWriter& w);

}  // namespace kv
