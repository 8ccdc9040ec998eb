/*
 * Turns trace lines back into drawn texts and terms into key scripts. TextEvents parses the "text"
 * lines and JoinedText filters its result; both count positions in lines of the whole trace, so an
 * index from FindLine can serve as their range limit.
 */
#include "tests/support/trace_text.h"

#include <sstream>

#include "tests/support/program_run.h"

namespace kv::test {
namespace {

// Drops the outer quotes and resolves escapes: `\x` and two hex digits become one byte, a
// backslash before another character gives that character. "a\xF2" in quotes yields the two bytes
// a and 0xF2.
std::string Unquote(const std::string& quoted) {
  std::string out;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 1 < quoted.size() - 1) {
      if (quoted[i + 1] == 'x') {
        out += static_cast<char>(std::stoi(quoted.substr(i + 2, 2), nullptr, 16));
        // With the loop's own step this passes all four characters of the escape.
        i += 3;
      } else {
        out += quoted[i + 1];
        ++i;
      }
    } else {
      out += quoted[i];
    }
  }
  return out;
}

}  // namespace

std::vector<DrawnText> TextEvents(const ProgramRun& run) {
  std::vector<DrawnText> texts;
  for (std::size_t i = 0; i < run.trace.size(); ++i) {
    std::istringstream s(run.trace[i]);
    DrawnText t;
    std::string event;
    s >> t.ms >> event;
    if (event != "text") continue;
    s >> t.x >> t.y >> t.size >> t.colour;
    std::string rest;
    std::getline(s, rest);
    t.text = Unquote(rest.substr(rest.find('"')));
    t.index = i;
    texts.push_back(t);
  }
  return texts;
}

std::string JoinedText(const ProgramRun& run, int y, int colour, std::size_t from, std::size_t to) {
  std::string joined;
  for (const DrawnText& t : TextEvents(run)) {
    if (t.index >= from && t.index < to && t.y == y && t.colour == colour) joined += t.text;
  }
  return joined;
}

// Each token starts with a blank, so the result can be appended to a script: 9, a, 0xF2, b gives `
// "9a" F2 "b"`.
std::string KeysFor(const TermText& term) {
  std::string keys;
  std::string pending;
  auto flush = [&] {
    if (!pending.empty()) keys += " \"" + pending + "\"";
    pending.clear();
  };
  for (char ch : term.chars) {
    const auto c = static_cast<uint8_t>(ch);
    if (IsExponentCode(c)) {
      flush();
      keys += " F" + std::to_string(ExponentOf(c));
    } else {
      pending += ch;
    }
  }
  flush();
  return keys;
}

std::size_t FindLine(const ProgramRun& run, const std::string& needle, std::size_t from) {
  for (std::size_t i = from; i < run.trace.size(); ++i) {
    if (run.trace[i].find(needle) != std::string::npos) return i;
  }
  return run.trace.size();
}

}  // namespace kv::test
