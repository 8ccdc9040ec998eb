// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Fuzz entry for the judge. The input bytes are read as
//   byte 0   the training area: '1' + byte mod 7 (so '1'..'7' stand for themselves)
//   byte 1   settings: bit 2 pads the typed line with blanks to 22 characters as
//            the editor does; the other bits are left over from when the judge
//            also saw the display settings, so the corpus keeps its meaning
//   rest     the expected answer, a line feed, the typed line; without a line
//            feed the expected answer is typed as it is.
// Every broken promise of the judge aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/core/judge_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const uint8_t settings = data[1];

  const char level = static_cast<char>('1' + data[0] % 7);

  const std::string_view rest = bytes.substr(2);
  const std::size_t feed = rest.find('\n');
  const std::string_view expected = rest.substr(0, feed);
  const std::string_view typed = feed == std::string_view::npos ? expected : rest.substr(feed + 1);

  const kv::TermText expectedAnswer = kv::MakeTermText(expected);
  kv::TermText typedLine = kv::MakeTermText(typed);
  if ((settings & 4) != 0) {
    while (kv::Length(typedLine) < 22) kv::Append(typedLine, ' ');
  }

  kv::Verdict verdict;
  const std::string fault = kv::testing::JudgeAndCheck(level, expectedAnswer, typedLine, verdict);
  if (!fault.empty()) {
    std::fprintf(stderr, "judge: %s\n  area %c, expected %s, typed %s\n", fault.c_str(), level,
                 kv::DebugText(expectedAnswer).c_str(), kv::DebugText(typedLine).c_str());
    std::abort();
  }
  return 0;
}
