#pragma once
// An open exercise screen for tests of the screen's drawing: the kernel open on
// one adapter, the program's records, the layout computed, and the text events of
// the trace to read back.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "state/program.h"
#include "screen/layout.h"
#include "tests/support/kernel_fixture.h"

namespace kv::test {

// One "text x y size colour "string"" event of the trace.
struct TextEvent {
  int x = 0;
  int y = 0;
  int size = 0;
  int colour = 0;
  std::string text;  // as quoted in the trace, without the quotes
};

struct ScreenFixture {
  explicit ScreenFixture(Adapter adapter = Adapter::Vga, std::string firstParameter = "")
      : kernel(adapter) {
    state.foreColour = 15;
    state.firstParameter = std::move(firstParameter);
    ComputeScreenMetrics(program);
    ComputeLayout(program);
  }
  ~ScreenFixture() { CloseTrace(kernel.platform.trace); }
  ScreenFixture(const ScreenFixture&) = delete;
  ScreenFixture& operator=(const ScreenFixture&) = delete;

  Platform& platform() { return kernel.platform; }
  uint8_t At(int x, int y) const { return kernel.At(x, y); }

  void StartTrace() {
    kernel.platform.trace.file = std::tmpfile();
    kernel.platform.trace.ownsFile = true;
  }
  // Every trace line written since StartTrace.
  std::vector<std::string> TraceLines() {
    std::vector<std::string> lines;
    std::FILE* f = kernel.platform.trace.file;
    if (f == nullptr) return lines;
    std::fflush(f);
    std::rewind(f);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, f)) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      lines.push_back(line);
    }
    std::fseek(f, 0, SEEK_END);
    return lines;
  }
  std::vector<TextEvent> Texts() {
    std::vector<TextEvent> texts;
    for (const std::string& line : TraceLines()) {
      std::istringstream in(line);
      std::string ms;
      std::string event;
      in >> ms >> event;
      if (event != "text") continue;
      TextEvent t;
      in >> t.x >> t.y >> t.size >> t.colour;
      const auto open = line.find('"');
      t.text = line.substr(open + 1, line.size() - open - 2);
      texts.push_back(t);
    }
    return texts;
  }
  // Trace lines of one event kind, without their time.
  std::vector<std::string> Events(const std::string& kind) {
    std::vector<std::string> found;
    for (const std::string& line : TraceLines()) {
      const auto space = line.find(' ');
      if (line.compare(space + 1, kind.size(), kind) == 0 &&
          (line.size() == space + 1 + kind.size() || line[space + 1 + kind.size()] == ' ')) {
        found.push_back(line.substr(space + 1));
      }
    }
    return found;
  }
  // Pixels of colour inside the rectangle (x1, y1)-(x2, y2).
  int CountIn(int x1, int y1, int x2, int y2, uint8_t colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += At(x, y) == colour;
    }
    return n;
  }

  OpenKernel kernel;
  ProgramState state;
  ScreenMetrics metrics;
  Program program{kernel.platform, state, metrics, {}};
};

}  // namespace kv::test
