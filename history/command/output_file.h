// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// An output file of the report command, written under a temporary name beside
// its target (made with O_EXCL) and put in its place only when complete and on
// the disk, so that a failure leaves no half a file and no other file is hit.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace kv {

class OutputFile {
 public:
  // None, with the reason, when no file can be made beside the target.
  static std::unique_ptr<OutputFile> Begin(const std::filesystem::path& target, std::string& error);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes the temporary file unless it was put in place.
  ~OutputFile();

  // Where a writer that wants a file name writes.
  const std::filesystem::path& TemporaryPath() const { return temporary_; }
  // The stream over the temporary file, opened at the first call.
  std::ostream& Stream();
  // Flushes, syncs and renames; false with the reason when any of it fails.
  bool Commit(std::string& error);

 private:
  OutputFile(std::filesystem::path target, std::filesystem::path temporary, int descriptor);
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int descriptor_ = -1;
  std::ofstream stream_;
  bool committed_ = false;
};

}  // namespace kv
