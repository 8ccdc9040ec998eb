// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "platform/replaced_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kv {

bool WriteReplacingFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                        int& error) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // Placed in the same directory because rename cannot cross file systems: out/a.wav is written as
  // out/.a.wav.XXXXXX, the X's replaced by mkstemp.
  std::string temporary = dir + "." + base + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = errno;
    return false;
  }
  // The file gets the permissions a file created under its name would get.
  const mode_t mask = umask(0);
  // The mask can be read only by setting it, so it is put back at once. mkstemp makes the file
  // private to its owner; a mask of 022 turns that into 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    error = errno;
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  // Cleared so that an old errno is not reported as this write's failure.
  errno = 0;
  bool written = write(file) && std::fflush(file) == 0 && std::ferror(file) == 0;
  error = errno;
  // Closes in either case, but keeps the first error if writing had already failed.
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    // write may return false without setting errno; the caller still gets a nonzero error.
    if (error == 0) error = EIO;
    unlink(temporary.c_str());
  }
  return written;
}

}  // namespace kv
