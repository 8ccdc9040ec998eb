// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "output/wav_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace kv {
namespace {

// Streams 16-bit samples into a WAV file and settles the header's sizes at the end. Calls go
// OpenWav, AppendWav as often as needed, CloseWav. AppendWav encodes samples into w.buffer, and
// Flush passes full buffers to WriteAll, which counts accepted bytes in bytesInFile. The first
// errno stays in w.error and stops further sample writes; RewriteHeader then derives the sizes
// from bytesInFile.
constexpr std::size_t kHeaderBytes = 44;
constexpr std::size_t kBufferBytes = std::size_t{64} << 10;

// Lowest byte first: 44100 is 0xAC44 and becomes 44 AC 00 00 in four bytes.
void PutLe(unsigned char* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

std::array<unsigned char, kHeaderBytes> Header(int sampleRate, uint32_t dataBytes) {
  std::array<unsigned char, kHeaderBytes> h{};
  const auto put = [&h](std::size_t at, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) h[at + i] = static_cast<unsigned char>(text[i]);
  };
  put(0, "RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and size, so 44 - 8 = 36 header bytes are
  // added to the data.
  PutLe(&h[4], 36 + dataBytes, 4);
  put(8, "WAVEfmt ");
  PutLe(&h[16], 16, 4);
  PutLe(&h[20], 1, 2);  // PCM
  PutLe(&h[22], 1, 2);  // mono
  PutLe(&h[24], static_cast<uint32_t>(sampleRate), 4);
  // Bytes per second: 44100 samples of 2 bytes make 88200.
  PutLe(&h[28], static_cast<uint32_t>(sampleRate) * 2, 4);
  PutLe(&h[32], 2, 2);
  PutLe(&h[34], 16, 2);
  put(36, "data");
  PutLe(&h[40], dataBytes, 4);
  return h;
}

// Writes all of bytes at the end of the file; counts what reached it.
bool WriteAll(WavWriter& w, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(w.fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno; ENOSPC keeps w.error nonzero, which marks the
      // failure.
      w.error = n < 0 ? errno : ENOSPC;
      return false;
    }
    w.bytesInFile += static_cast<uint64_t>(n);
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool Flush(WavWriter& w) {
  if (w.error != 0) return false;
  const bool ok = WriteAll(w, w.buffer.data(), w.buffer.size());
  // Emptied after a failure too: part of it may be in the file already, and w.error bars another
  // try.
  w.buffer.clear();
  return ok;
}

// The header again, with the sizes of the whole samples that reached the file.
bool RewriteHeader(WavWriter& w) {
  // With 1049 bytes in the file, 1005 follow the header; clearing the lowest bit gives 1004, and
  // the file is cut to 1048.
  const uint64_t dataBytes =
      w.bytesInFile < kHeaderBytes ? 0 : (w.bytesInFile - kHeaderBytes) & ~1ULL;
  const auto header = Header(w.sampleRate, static_cast<uint32_t>(dataBytes));
  if (w.bytesInFile > kHeaderBytes + dataBytes) {
    // Half a sample at the end after a failed write: the file ends before it.
    if (ftruncate(w.fd, static_cast<off_t>(kHeaderBytes + dataBytes)) != 0 && w.error == 0)
      w.error = errno;
  }
  if (pwrite(w.fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size())) {
    if (w.error == 0) w.error = errno != 0 ? errno : ENOSPC;
    return false;
  }
  return true;
}

}  // namespace

bool OpenWav(WavWriter& w, const std::string& path, int sampleRate) {
  w = WavWriter{};
  w.fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (w.fd < 0) return false;
  w.sampleRate = sampleRate;
  // lseek fails on a pipe, which therefore cannot have its header replaced at close.
  w.rewritable = lseek(w.fd, 0, SEEK_CUR) == 0;
  w.buffer.reserve(kBufferBytes);
  // The largest size, 4294967258, plus 36 still fits in 32 bits.
  const uint32_t sizes = w.rewritable ? 0 : static_cast<uint32_t>(kMaxWavSamples * 2);
  const auto header = Header(sampleRate, sizes);
  w.buffer.assign(header.begin(), header.end());
  // The header goes out at once: a disk that cannot take it refuses the file
  // before the run starts, not after.
  if (!Flush(w)) {
    // Saved first, because close may change errno and the reset clears w.error.
    const int failure = w.error != 0 ? w.error : ENOSPC;
    close(w.fd);
    w = WavWriter{};
    errno = failure;
    return false;
  }
  return true;
}

bool AppendWav(WavWriter& w, const int16_t* samples, std::size_t count) {
  if (w.fd < 0 || w.error != 0) return false;
  while (count > 0) {
    // Room is counted in samples, 32768 for an empty buffer; the minimum of 1 below keeps the loop
    // moving.
    const std::size_t room = (kBufferBytes - std::min(kBufferBytes, w.buffer.size())) / 2;
    const std::size_t n = std::min(count, std::max<std::size_t>(room, 1));
    const std::size_t at = w.buffer.size();
    w.buffer.resize(at + 2 * n);
    for (std::size_t i = 0; i < n; ++i) {
      const auto v = static_cast<uint16_t>(samples[i]);
      w.buffer[at + 2 * i] = static_cast<unsigned char>(v & 0xFF);
      w.buffer[at + 2 * i + 1] = static_cast<unsigned char>(v >> 8);
    }
    samples += n;
    count -= n;
    // Counts samples taken into the buffer, so after a failed flush it can exceed what the file
    // holds.
    w.samplesWritten += n;
    if (w.buffer.size() >= kBufferBytes && !Flush(w)) return false;
  }
  return true;
}

bool CloseWav(WavWriter& w) {
  if (w.fd < 0) return w.error == 0;
  if (w.error == 0) Flush(w);
  w.buffer.clear();
  // Done even after a failed write, so that the sizes match the bytes that arrived.
  if (w.rewritable) RewriteHeader(w);
  if (close(w.fd) != 0 && w.error == 0) w.error = errno;
  w.fd = -1;
  return w.error == 0;
}

}  // namespace kv
