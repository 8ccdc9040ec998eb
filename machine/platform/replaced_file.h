// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// An output file that appears only when it is complete: it is written under a
// temporary name beside it and renamed over the name when every byte is there.

#include <cstdio>
#include <functional>
#include <string>

namespace kv {

// write gets the temporary file and says whether it wrote everything. False with
// errno's value in error when the file could not be written; nothing is left then.
bool WriteReplacingFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                        int& error);

}  // namespace kv
