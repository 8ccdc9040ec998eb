// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The browser page's address parameters as the trainer's command line:
// ?seed=N is --seed=N, ?adapter=NAME is --adapter=NAME, ?pupil=NAME is
// --pupil=NAME (whose history it is), ?hinweise is --hinweise, ?sw the
// monochrome word SW; ?trace asks
// for the event trace on the browser's console. Other parameters are not the
// trainer's and are left alone. Each value becomes one word of the
// command line, which the command line's own parser then checks.

#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct PageArguments {
  std::vector<std::string> args;  // as the command line's words
  bool trace = false;
};

// query: the address's search part, with or without its leading '?'.
PageArguments ParsePageQuery(std::string_view query);

}  // namespace kv
