// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The texts the command line prints: the usage line, the help and the version.

#include <string_view>

namespace kv {

inline constexpr std::string_view kUsageLine = "Aufruf / usage: kvadrum2 [Optionen/options] [SW]";

}  // namespace kv
