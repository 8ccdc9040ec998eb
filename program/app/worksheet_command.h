#pragma once
#include <iosfwd>

namespace kv {

struct CommandLine;

// Prints the worksheet the command line asks for; returns the exit code.
int RunWorksheetCommand(const CommandLine& commandLine, std::ostream& out);

}  // namespace kv
