// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Reading the headless backend's trace: one line `<ms> <event> <fields>` into one
// TraceLine, for runs of the executable and in-process runs alike.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/trace.h"

namespace kv::test {

struct TraceLine {
  int64_t ms = 0;
  std::string event;
  // The fields before a quoted string, as written: "x y size colour" of a `text`,
  // "col row attr" of a `write`, the code of a `key`, the name of a `shot`.
  std::vector<std::string> fields;
  std::string text;       // the quoted string of a `text` or `write`, unquoted to its bytes
  std::string body;       // the line without its time: "key 13", "write 1 2 0x0E \"...\""
  std::string line;       // the whole line
  std::size_t index = 0;  // its line number in the trace, from 0

  // Field i as a number (decimal, or hexadecimal with 0x as a write's attribute).
  int Number(std::size_t i) const;
  // A `text` event's fields.
  int X() const { return Number(0); }
  int Y() const { return Number(1); }
  int Size() const { return Number(2); }
  int Colour() const { return Number(3); }
  // A `write` event's fields.
  int Column() const { return Number(0); }
  int Row() const { return Number(1); }
  int Attribute() const { return Number(2); }
};

TraceLine ParseTraceLine(std::string_view line, std::size_t index = 0);
std::vector<TraceLine> ParseTrace(const std::vector<std::string>& lines);
// The lines of a trace file (or of any text file).
std::vector<std::string> ReadLines(const std::string& path);

// Points a machine's trace at a temporary file (closing what it traced to before),
// for tests that call the program's procedures on a machine of their own.
void TraceToTemporaryFile(Trace& trace);
// Every line written to that file so far.
std::vector<TraceLine> ReadBack(Trace& trace);

// The lines of one event, in order.
std::vector<TraceLine> EventsNamed(const std::vector<TraceLine>& trace, std::string_view event);
// The bodies (lines without their times) of the given lines.
std::vector<std::string> Bodies(const std::vector<TraceLine>& trace);
// The texts drawn at height y in a colour, from line `from` up to `to`, joined.
std::string JoinedText(const std::vector<TraceLine>& trace, int y, int colour, std::size_t from = 0,
                       std::size_t to = SIZE_MAX);
// The index of the first line containing `needle` at or after `from`; the trace's size if none.
std::size_t FindLine(const std::vector<TraceLine>& trace, std::string_view needle,
                     std::size_t from = 0);

}  // namespace kv::test
