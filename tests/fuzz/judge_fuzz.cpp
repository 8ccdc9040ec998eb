// Fuzz entry for the judge. The input bytes are read as
//   byte 0   the training area: '1' + byte mod 7 (so '1'..'7' stand for themselves)
//   byte 1   settings: bit 0 middle term second, bit 1 the monochrome word "SW",
//            bit 2 pad the typed line with blanks to 22 characters as the editor
//            does, bits 3-4 the screen class 0..3
//   rest     the expected answer, a line feed, the typed line; without a line
//            feed the expected answer is typed as it is.
// Every broken promise of the judge aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/program_state.h"
#include "screen/screen_metrics.h"
#include "tests/judge_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const uint8_t settings = data[1];

  kv::ProgramState state;
  state.level = static_cast<char>('1' + data[0] % 7);
  state.middleTermSecond = (settings & 1) != 0;
  state.firstParameter = (settings & 2) != 0 ? "SW" : "";
  state.lineCount = 5;
  state.currentLine = 1;
  kv::ScreenMetrics metrics;
  metrics.screenClass = static_cast<uint8_t>((settings >> 3) & 3);

  const std::string_view rest = bytes.substr(2);
  const std::size_t feed = rest.find('\n');
  const std::string_view expected = rest.substr(0, feed);
  const std::string_view typed = feed == std::string_view::npos ? expected : rest.substr(feed + 1);

  Line(state.sheet, 1).expected = kv::MakeTermText(expected);
  kv::TermText typedLine = kv::MakeTermText(typed);
  if ((settings & 4) != 0) {
    while (kv::Length(typedLine) < 22) kv::Append(typedLine, ' ');
  }

  const std::string fault = kv::testing::JudgeAndCheck(state, metrics, typedLine);
  if (!fault.empty()) {
    std::fprintf(stderr, "judge: %s\n  area %c, expected %s, typed %s\n", fault.c_str(),
                 state.level, kv::DebugText(Line(state.sheet, 1).expected).c_str(),
                 kv::DebugText(typedLine).c_str());
    std::abort();
  }
  return 0;
}
