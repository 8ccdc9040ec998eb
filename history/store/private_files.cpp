// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "store/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace kv {
namespace {

// To be called right after the failure, before another call can change errno.
std::error_code LastError() {
  return {errno, std::generic_category()};
}

}  // namespace

// Collects the missing folders from the deepest up and makes them in reverse: with only /a there,
// /a/b/c gives c, b and then makes b, c. Folders already there keep their mode.
std::error_code MakePrivateFolders(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> missing;
  std::error_code error;
  for (std::filesystem::path p = folder; !p.empty() && !std::filesystem::exists(p, error);
       p = p.parent_path()) {
    if (error) return error;
    missing.push_back(p);
    // The root is its own parent; without this the walk would never end.
    if (p == p.parent_path()) break;
  }
  if (error) return error;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // Another instance may make the same folder at the same moment.
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return LastError();
  }
  // EEXIST was let pass above, but a plain file may be what exists.
  if (!std::filesystem::is_directory(folder, error)) {
    return error ? error : std::make_error_code(std::errc::not_a_directory);
  }
  return {};
}

// A file that is already there counts as success and keeps its content and mode.
std::error_code CreatePrivateFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST ? std::error_code{} : LastError();
  return ::close(fd) == 0 ? std::error_code{} : LastError();
}

// lstat doesn't follow a link, so links are left alone, as are other users' folders. Only group
// and other bits go: 0755 becomes 0700.
std::error_code MakeFolderPrivate(const std::filesystem::path& folder) {
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0) return LastError();
  if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) return {};
  if ((status.st_mode & 077) == 0) return {};
  return ::chmod(folder.c_str(), status.st_mode & 0700) == 0 ? std::error_code{} : LastError();
}

}  // namespace kv
