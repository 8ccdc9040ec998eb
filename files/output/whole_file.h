// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// An output file that appears only when it is complete: written under a fresh
// temporary name in the target's folder (created exclusively, never through a
// link planted there), put on the disk and renamed over the target. The target
// holds either what it held before or everything written.

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace kv {

// Why a whole file was not written: the errno value and the reason in German and
// English, with the system's words ("Ordner nicht beschreibbar / folder not
// writable: Permission denied").
struct WholeFileError {
  int number = 0;
  std::string reason;
};

// Whether `path` may be written as a whole file: not a device, a FIFO, a socket
// or a folder, nor a link to one, nor a name of the process's own descriptors
// (/dev/stdout); false with the reason. WriteWholeFile checks this itself; a
// caller checks it early to refuse before any work.
bool CanWriteWholeFile(const std::string& path, WholeFileError& error);

// `write` fills the temporary file and says whether it wrote everything. False
// with the reason when the file was not written; no temporary file is left then,
// nor when a signal that ends the program arrives meanwhile (the signal then ends
// it as it would have).
bool WriteWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                    WholeFileError& error);
bool WriteWholeFile(const std::string& path, std::string_view bytes, WholeFileError& error);
// The same for a writer of a stream; what it wrote counts when the stream is good.
bool WriteWholeStream(const std::string& path, const std::function<void(std::ostream&)>& write,
                      WholeFileError& error);

}  // namespace kv
