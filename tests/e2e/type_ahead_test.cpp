// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Keys typed while the program is busy, end to end on the headless backend: more
// than the BIOS ring holds all arrive in order, and a flush discards them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/machine/program_run.h"

namespace kv::test {
namespace {

// The `key` events from trace line `from` on, as their codes.
std::vector<std::string> KeysRead(const ProgramRun& run, std::size_t from) {
  std::vector<std::string> codes;
  for (std::size_t i = from; i < run.events.size(); ++i) {
    if (run.events[i].event == "key") codes.push_back(run.events[i].fields.at(0));
  }
  return codes;
}

TEST(TypeAhead, SixtyKeysTypedAtOnceAllReachTheEditorInOrder) {
  // Letters a..z and again, without o (the editor's 0), and an F2 among them.
  std::string typed;
  std::vector<std::string> expected;
  for (int i = 0; typed.size() < 59; ++i) {
    const char c = static_cast<char>('a' + i % 26);
    if (c == 'o') continue;
    typed += c;
    expected.push_back(std::to_string(c));
  }
  expected.insert(expected.end(), {"0", "60"});
  const ProgramRun run = RunHeadless("wait 100 Enter wait 100 \"3\" wait 50 \"j\" ahead \"" +
                                         typed + "\" ahead F2 wait 3000 Esc \"j\" wait 100 Esc",
                                     {"--seed=5"});
  ASSERT_EQ(run.exitCode, 0);
  const std::size_t sheet = FindLine(run, "tone 1760");
  ASSERT_LT(sheet, run.trace.size());
  std::vector<std::string> read = KeysRead(run, sheet);
  ASSERT_GE(read.size(), expected.size());
  read.resize(expected.size());
  EXPECT_EQ(read, expected);
}

TEST(TypeAhead, AFlushDiscardsEveryKeyTypedBeforeIt) {
  // Esc in the menu asks to confirm, flushing the keyboard first: a j left over
  // from the 60 typed ahead would end the program at once.
  const ProgramRun run = RunHeadless("wait 100 Enter wait 100 ahead Esc ahead \"" +
                                     std::string(60, 'j') + "\" \"n\" wait 100 Esc wait 100 \"j\"");
  ASSERT_EQ(run.exitCode, 0);
  const std::size_t esc = FindLine(run, "key 27");
  ASSERT_LT(esc, run.trace.size());
  std::vector<std::string> expected(60, "106");
  expected.insert(expected.end(), {"110", "27", "106"});
  EXPECT_EQ(KeysRead(run, esc + 1), expected)
      << "the flush reads the 60, the question waits for n, the second Esc and j end it";
}

}  // namespace
}  // namespace kv::test
