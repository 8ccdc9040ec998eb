// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The rules over several options: an option that means something only beside
// another, and options that are each fine but refused together.

#include <string>

#include "command_line/command_line.h"
#include "command_line/option_table.h"

namespace kv {

// The message that refuses option when what it needs is not on the line; empty
// when it is.
std::string NeedRefusal(const Option& option, const CommandLine& line);
// The message that refuses a combination of the options given; empty when none.
std::string CombinationRefusal(const CommandLine& line);

}  // namespace kv
