/*
 * Writes samples behind a 44-byte header that is written twice. OpenWav puts it there with a data
 * size of zero to reserve the space, AppendWav counts the samples, and CloseWav writes it again
 * from that count.
 */
#include "platform/wav_writer.h"

#include <array>

namespace kv {
namespace {

void PutLe(std::FILE* f, uint32_t value, int bytes) {
  // Lowest byte first, whatever the host's byte order: 44100 is 0xAC44 and goes out as 44 AC 00
  // 00.
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}

void WriteHeader(WavWriter& w) {
  const uint64_t dataBytes64 = w.samplesWritten * 2;
  const uint32_t dataBytes =
      dataBytes64 > 0xFFFFFFF0ULL ? 0xFFFFFFF0U : static_cast<uint32_t>(dataBytes64);
  std::fputs("RIFF", w.file);
  PutLe(w.file, 36 + dataBytes, 4);
  std::fputs("WAVEfmt ", w.file);
  PutLe(w.file, 16, 4);
  PutLe(w.file, 1, 2);  // PCM
  PutLe(w.file, 1, 2);  // mono
  PutLe(w.file, static_cast<uint32_t>(w.sampleRate), 4);
  // Bytes per second, at two bytes a sample: 88200 for 44100 Hz.
  PutLe(w.file, static_cast<uint32_t>(w.sampleRate) * 2, 4);
  PutLe(w.file, 2, 2);
  PutLe(w.file, 16, 2);
  std::fputs("data", w.file);
  PutLe(w.file, dataBytes, 4);
}

}  // namespace

bool OpenWav(WavWriter& w, const std::string& path, int sampleRate) {
  w.file = std::fopen(path.c_str(), "wb");
  if (!w.file) return false;
  w.sampleRate = sampleRate;
  w.samplesWritten = 0;
  WriteHeader(w);
  return true;
}

void AppendWav(WavWriter& w, const int16_t* samples, std::size_t count) {
  if (!w.file) return;
  std::array<unsigned char, 2> bytes{};
  for (std::size_t i = 0; i < count; ++i) {
    const auto v = static_cast<uint16_t>(samples[i]);
    bytes[0] = static_cast<unsigned char>(v & 0xFF);
    bytes[1] = static_cast<unsigned char>(v >> 8);
    std::fwrite(bytes.data(), 1, 2, w.file);
  }
  w.samplesWritten += count;
}

bool CloseWav(WavWriter& w) {
  if (!w.file) return true;
  // The header has the same length each time, so rewriting it leaves the samples untouched.
  std::rewind(w.file);
  WriteHeader(w);
  const bool ok = std::fclose(w.file) == 0;
  // A second close then returns true and later appends do nothing.
  w.file = nullptr;
  return ok;
}

}  // namespace kv
