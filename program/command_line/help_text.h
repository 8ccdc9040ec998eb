// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The texts the command line prints: the usage line, the help and the version.

#include <string>

namespace kv {

// "Aufruf / usage: kvadrum2 ...": the first line of the help, and the last of a
// refused command line.
std::string UsageLine();

}  // namespace kv
