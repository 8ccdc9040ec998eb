// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "support/machine/trace.h"

#include <charconv>
#include <cstdio>
#include <fstream>

namespace kv::test {
namespace {

// Turns trace text into TraceLine records and searches them. Lines come from a file by path
// through ReadLines, or from a machine's open temporary file through ReadBack; both ways lead to
// ParseTrace, which numbers each line by its position. The filters and searches work on the parsed
// records, and the copies that EventsNamed makes keep the numbers of the full trace.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The string quoted from `open` on, with \xNN, \" and \\ resolved.
std::string Unquote(std::string_view line, std::size_t open) {
  std::string out;
  for (std::size_t i = open + 1; i < line.size() && line[i] != '"'; ++i) {
    // A backslash that ends the line has nothing to escape and is kept as it is.
    if (line[i] != '\\' || i + 1 >= line.size()) {
      out += line[i];
    } else if (line[i + 1] == 'x' && i + 3 < line.size() && HexDigit(line[i + 2]) >= 0 &&
               HexDigit(line[i + 3]) >= 0) {
      // "\x41" gives 4 * 16 + 1 = 65, the letter A. Adding 3 to i then leaves it on the last
      // digit, and the loop steps past it.
      out += static_cast<char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3]));
      i += 3;
    } else {
      out += line[++i];
    }
  }
  return out;
}

}  // namespace

// Throws when the field is missing or does not start with a number. "0x0E" gives 14, "13" gives
// 13.
int TraceLine::Number(std::size_t i) const {
  const std::string& field = fields.at(i);
  return field.rfind("0x", 0) == 0 ? std::stoi(field, nullptr, 16) : std::stoi(field);
}

TraceLine ParseTraceLine(std::string_view line, std::size_t index) {
  TraceLine t;
  t.line = std::string(line);
  t.index = index;
  std::size_t pos = 0;
  auto word = [&] {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ') ++pos;
    return line.substr(start, pos - start);
  };
  const std::string_view ms = word();
  std::from_chars(ms.data(), ms.data() + ms.size(), t.ms);  // stays 0 on a line without a time
  while (pos < line.size() && line[pos] == ' ') ++pos;
  // The body must be taken before the next word() moves pos past the event. For `120 write 1 2
  // 0x0E "Hi"` it starts at "write", the fields are 1, 2 and 0x0E, and the text is Hi.
  t.body = std::string(line.substr(pos));
  t.event = std::string(word());
  for (;;) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) break;
    if (line[pos] == '"') {
      t.text = Unquote(line, pos);
      break;
    }
    t.fields.emplace_back(word());
  }
  return t;
}

std::vector<TraceLine> ParseTrace(const std::vector<std::string>& lines) {
  std::vector<TraceLine> trace;
  trace.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) trace.push_back(ParseTraceLine(lines[i], i));
  return trace;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void TraceToTemporaryFile(Trace& trace) {
  CloseTrace(trace);
  trace.file = std::tmpfile();
  trace.ownsFile = true;
}

std::vector<TraceLine> ReadBack(Trace& trace) {
  std::FILE* f = trace.file;
  if (f == nullptr) return {};
  // Buffered lines must be written out before the same stream is read from its start.
  std::fflush(f);
  std::rewind(f);
  std::vector<std::string> lines;
  std::string line;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  // Back to the end, so that later trace lines are appended; C also requires a repositioning
  // between reading and writing one stream.
  std::fseek(f, 0, SEEK_END);
  return ParseTrace(lines);
}

std::vector<TraceLine> EventsNamed(const std::vector<TraceLine>& trace, std::string_view event) {
  std::vector<TraceLine> found;
  for (const TraceLine& t : trace) {
    if (t.event == event) found.push_back(t);
  }
  return found;
}

std::vector<std::string> Bodies(const std::vector<TraceLine>& trace) {
  std::vector<std::string> bodies;
  bodies.reserve(trace.size());
  for (const TraceLine& t : trace) bodies.push_back(t.body);
  return bodies;
}

std::string JoinedText(const std::vector<TraceLine>& trace, int y, int colour, std::size_t from,
                       std::size_t to) {
  std::string joined;
  for (const TraceLine& t : trace) {
    // The event is tested first because Y() and Colour() throw on lines with too few fields. The
    // range goes by t.index, not by position in the vector, so it also holds for a filtered list.
    if (t.event == "text" && t.index >= from && t.index < to && t.Y() == y &&
        t.Colour() == colour) {
      joined += t.text;
    }
  }
  return joined;
}

std::size_t FindLine(const std::vector<TraceLine>& trace, std::string_view needle,
                     std::size_t from) {
  for (std::size_t i = from; i < trace.size(); ++i) {
    if (trace[i].line.find(needle) != std::string::npos) return i;
  }
  return trace.size();
}

}  // namespace kv::test
