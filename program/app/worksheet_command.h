#pragma once
#include <iosfwd>

namespace kv {

struct CommandLine;

// Prints the worksheet the command line asks for; returns the exit code, 1 with a
// message on err when out could not take it all.
int RunWorksheetCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace kv
