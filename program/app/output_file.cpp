// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "app/output_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace kv {
namespace {

std::string Reason(std::string_view german, std::string_view english, int errorNumber) {
  return std::string(german) + " / " + std::string(english) + ": " + std::strerror(errorNumber);
}

// The permissions a newly created file gets: those the umask leaves of rw-rw-rw-.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writes and closes the open temporary file; false with errno set.
bool FillAndClose(int fd, std::string_view bytes) {
  const bool filled = WriteAll(fd, bytes) && ::fchmod(fd, NewFileMode()) == 0 && ::fsync(fd) == 0;
  const int failure = errno;
  const bool closed = ::close(fd) == 0;
  if (!filled) errno = failure;
  return filled && closed;
}

// Holds back the signals that end the program while the temporary file exists,
// so that an interrupt ends it only after the file was renamed or removed.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &saved_);
  }
  ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t saved_{};
};

}  // namespace

bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& error) {
  const std::filesystem::path target(path);
  if (!target.has_filename()) {
    error = Reason("kein Dateiname", "no file name", EISDIR);
    return false;
  }
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    error = Reason("Datei nicht beschreibbar", "file not writable", errno);
    return false;
  }
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  const EndingSignalsHeld held;
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = Reason("Ordner nicht beschreibbar", "folder not writable", errno);
    return false;
  }
  temporary = name.data();
  if (!FillAndClose(fd, bytes)) {
    error = Reason("Schreiben fehlgeschlagen", "writing failed", errno);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Reason("Datei nicht angelegt", "file not created", errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace kv
