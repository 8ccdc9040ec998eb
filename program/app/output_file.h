// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Files the program writes on request (a worksheet): written whole or not at all.

#include <string>
#include <string_view>

namespace kv {

// Writes `bytes` into a new file in the folder of `path` and renames it to `path`
// once it is complete and on disk, so that `path` holds either what it held
// before or all of `bytes`. An existing `path` that may not be written is left
// alone. False with a German and English reason in `error`; no file is left
// behind then, nor when the program is interrupted meanwhile.
bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace kv
