// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace kv {

// Makes a uniquely named file beside the target, fills it through a stream or by its name, and
// renames it over the target. Begin holds a descriptor while Stream opens the same file a second
// time, so Commit closes the stream first: fsync covers only bytes that have left its buffer.
// Until a Commit succeeds, the destructor deletes the temporary file.
std::unique_ptr<OutputFile> OutputFile::Begin(const std::filesystem::path& target,
                                              std::string& error) {
  std::string pattern = target.string() + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  // mkstemp makes the file for its owner alone; a report is read by others too.
  const mode_t mask = umask(0);
  // The mask can be read only by setting it, so it is put back at once; 022 gives the file 0644.
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  return std::unique_ptr<OutputFile>(new OutputFile(target, name.data(), descriptor));
}

OutputFile::OutputFile(std::filesystem::path target, std::filesystem::path temporary,
                       int descriptor)
    : target_(std::move(target)), temporary_(std::move(temporary)), descriptor_(descriptor) {}

OutputFile::~OutputFile() {
  if (stream_.is_open()) stream_.close();
  if (descriptor_ >= 0) close(descriptor_);
  if (!committed_) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
}

std::ostream& OutputFile::Stream() {
  if (!stream_.is_open()) stream_.open(temporary_, std::ios::binary | std::ios::trunc);
  return stream_;
}

bool OutputFile::Commit(std::string& error) {
  if (stream_.is_open()) {
    stream_.close();
    // Closing writes out what is still buffered, so a full disk may show only here.
    if (!stream_) {
      error = "Schreibfehler / write error";
      return false;
    }
  }
  if (fsync(descriptor_) != 0) {
    error = std::strerror(errno);
    return false;
  }
  std::error_code renamed;
  std::filesystem::rename(temporary_, target_, renamed);
  if (renamed) {
    error = renamed.message();
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace kv
