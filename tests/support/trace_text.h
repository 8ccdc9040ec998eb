#pragma once
// Reading what the graphics kernel drew from a run's trace.

#include <string>
#include <vector>

#include "exercise/term_text.h"

namespace kv::test {

struct ProgramRun;

struct DrawnText {
  int64_t ms = 0;
  int x = 0;
  int y = 0;
  int size = 0;
  int colour = 0;
  std::string text;       // unquoted bytes
  std::size_t index = 0;  // line number in the trace
};

std::vector<DrawnText> TextEvents(const ProgramRun& run);
// The texts drawn at height y in a colour, from trace line `from` on, joined.
std::string JoinedText(const ProgramRun& run, int y, int colour, std::size_t from = 0,
                       std::size_t to = SIZE_MAX);
// Key-script tokens that type a term: characters in quotes, exponent codes as F2..F9.
std::string KeysFor(const TermText& term);
// The trace line index of the first line containing `needle` at or after `from`.
std::size_t FindLine(const ProgramRun& run, const std::string& needle, std::size_t from = 0);

}  // namespace kv::test
