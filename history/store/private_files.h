// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The history is its pupil's own: the folders made for it and the file itself are
// open to their owner only.

#include <filesystem>
#include <system_error>

namespace kv {

// Makes every missing folder of `folder` with mode 0700; folders already there
// keep their mode (a folder given with --history may be shared on purpose).
std::error_code MakePrivateFolders(const std::filesystem::path& folder);
// Creates `file` empty with mode 0600 when nothing is there yet; SQLite gives its
// journal files the mode of the file. Something already there is left as it is.
std::error_code CreatePrivateFile(const std::filesystem::path& file);
// Takes the group's and the others' permissions off a folder of the program's
// own (one an earlier version made 0755).
std::error_code MakeFolderPrivate(const std::filesystem::path& folder);

}  // namespace kv
