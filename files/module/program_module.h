// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A part of the program built as a module of its own, so that the libraries
// behind it stay out of the trainer's memory until it is needed: loaded from the
// executable's own folder (a build folder) or the program's library folder of
// its installed prefix, never from a path the environment or the current folder
// could give. A module once loaded stays for the rest of the run.

#include <string>

namespace kv {

// The address of `entry` in the module file `file`; null with the reasons in
// `error` (each place tried) when no module there has it.
void* LoadModuleEntry(const char* file, const char* entry, std::string& error);

}  // namespace kv
