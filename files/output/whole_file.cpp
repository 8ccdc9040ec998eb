// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "output/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <streambuf>

#include "text/bilingual.h"

namespace kv {
namespace {

bool Fail(WholeFileError& error, int number, const Bilingual& what) {
  error.number = number;
  error.reason = Joined(what) + ": " + std::strerror(number);
  return false;
}

// A path refused for what it is: the words say it all.
bool Refuse(WholeFileError& error, int number, const Bilingual& what) {
  error.number = number;
  error.reason = Joined(what);
  return false;
}

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The temporary file that a signal ending the program removes before it ends
// it. Only a signal handler may read it, so it lives outside any record.
std::array<char, PATH_MAX + 16> gTemporaryName{};
volatile sig_atomic_t gTemporaryExists = 0;

extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (gTemporaryExists != 0) ::unlink(gTemporaryName.data());
  // The handler was reset to the default: the signal ends the program as it
  // would have, once this handler returns.
  ::raise(signal);
}

// While it lives, a signal whose default would end the program first removes
// the temporary file. Signals the program handles itself keep their handler:
// they end it later, through its own ends, after the file was finished.
class TemporaryFileGuard {
 public:
  TemporaryFileGuard() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &unblocked_);
    struct sigaction removing {};
    removing.sa_handler = &RemoveTemporaryAndEnd;
    sigemptyset(&removing.sa_mask);
    removing.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      struct sigaction& before = saved_[i];
      if (sigaction(kEndingSignals[i], nullptr, &before) == 0 && before.sa_handler == SIG_DFL) {
        installed_[i] = sigaction(kEndingSignals[i], &removing, nullptr) == 0;
      }
    }
  }
  ~TemporaryFileGuard() {
    sigset_t all;
    sigfillset(&all);
    sigset_t held;
    pthread_sigmask(SIG_BLOCK, &all, &held);
    gTemporaryExists = 0;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      if (installed_[i]) sigaction(kEndingSignals[i], &saved_[i], nullptr);
    }
    pthread_sigmask(SIG_SETMASK, &unblocked_, nullptr);
  }
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

  // Makes the temporary file from the template; -1 with errno set. Signals stay
  // held until the name is known to the handler.
  int Create(const std::string& nameTemplate) {
    if (nameTemplate.size() >= gTemporaryName.size()) {
      errno = ENAMETOOLONG;
      return -1;
    }
    std::memcpy(gTemporaryName.data(), nameTemplate.c_str(), nameTemplate.size() + 1);
    const int fd = ::mkostemp(gTemporaryName.data(), O_CLOEXEC);
    const int failure = errno;
    if (fd >= 0) gTemporaryExists = 1;
    pthread_sigmask(SIG_SETMASK, &unblocked_, nullptr);
    errno = failure;
    return fd;
  }
  [[nodiscard]] std::string Name() const { return gTemporaryName.data(); }

 private:
  sigset_t unblocked_{};
  std::array<struct sigaction, kEndingSignals.size()> saved_{};
  std::array<bool, kEndingSignals.size()> installed_{};
};

// The permissions a newly created file gets: those the umask leaves of rw-rw-rw-.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool UnderProc(std::string_view path) {
  return path == "/proc" || path.starts_with("/proc/");
}

// /dev/stdout, /dev/fd/1, /proc/self/fd/1: a name of an open descriptor, which
// is a stream and no file, whatever it is open on.
bool NamesADescriptor(const std::string& path) {
  std::array<char, PATH_MAX> resolved{};
  if (::realpath(FolderOf(path).c_str(), resolved.data()) != nullptr && UnderProc(resolved.data()))
    return true;
  std::array<char, PATH_MAX> link{};
  const ssize_t length = ::readlink(path.c_str(), link.data(), link.size() - 1);
  return length > 0 && UnderProc(std::string_view(link.data(), static_cast<std::size_t>(length)));
}

bool Sync(std::FILE* file) {
  return std::fflush(file) == 0 && std::ferror(file) == 0 && ::fsync(::fileno(file)) == 0;
}

// The rename is on the disk once the folder is.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A stream that writes into an open C file.
class FileStreamBuffer final : public std::streambuf {
 public:
  explicit FileStreamBuffer(std::FILE* file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::fputc(traits_type::to_char_type(c), file_) == EOF ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    return static_cast<std::streamsize>(
        std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
  }
  int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

 private:
  std::FILE* file_;
};

}  // namespace

bool CanWriteWholeFile(const std::string& path, WholeFileError& error) {
  const std::string name = NameOf(path);
  if (name.empty() || name == "." || name == "..") {
    return Refuse(error, EISDIR, {"kein Dateiname", "no file name"});
  }
  if (NamesADescriptor(path)) {
    return Refuse(error, EINVAL, {"ein Datenstrom, keine Datei", "a stream, not a file"});
  }
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return true;
  if (S_ISDIR(target.st_mode)) return Refuse(error, EISDIR, {"ein Ordner", "a folder"});
  if (!S_ISREG(target.st_mode)) {
    return Refuse(
        error, EINVAL,
        {"keine gewöhnliche Datei (ein Gerät oder FIFO)", "not a regular file (a device or FIFO)"});
  }
  if (::access(path.c_str(), W_OK) != 0) {
    return Fail(error, errno, {"Datei nicht beschreibbar", "file not writable"});
  }
  return true;
}

bool WriteWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                    WholeFileError& error) {
  if (!CanWriteWholeFile(path, error)) return false;
  const std::string folder = FolderOf(path);
  TemporaryFileGuard guard;
  const int fd = guard.Create(folder + "/." + NameOf(path) + ".XXXXXX");
  if (fd < 0) return Fail(error, errno, {"Ordner nicht beschreibbar", "folder not writable"});
  const std::string temporary = guard.Name();
  ::fchmod(fd, NewFileMode());
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int failure = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return Fail(error, failure, {"Schreiben fehlgeschlagen", "writing failed"});
  }
  errno = 0;
  bool written = false;
  try {
    written = write(file) && Sync(file);
  } catch (...) {
    // Out of memory while writing, say: no temporary file stays behind.
    std::fclose(file);
    ::unlink(temporary.c_str());
    throw;
  }
  int failure = errno != 0 ? errno : EIO;
  if (std::fclose(file) != 0 && written) {
    written = false;
    failure = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return Fail(error, failure, {"Schreiben fehlgeschlagen", "writing failed"});
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    failure = errno;
    ::unlink(temporary.c_str());
    return Fail(error, failure, {"Datei nicht angelegt", "file not created"});
  }
  SyncFolder(folder);
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, WholeFileError& error) {
  return WriteWholeFile(
      path,
      [bytes](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
      },
      error);
}

bool WriteWholeStream(const std::string& path, const std::function<void(std::ostream&)>& write,
                      WholeFileError& error) {
  return WriteWholeFile(
      path,
      [&write](std::FILE* file) {
        FileStreamBuffer buffer(file);
        std::ostream stream(&buffer);
        write(stream);
        stream.flush();
        return stream.good() && std::ferror(file) == 0;
      },
      error);
}

}  // namespace kv
