// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// What the program hands its recorder of a judged line: the solution the help
// shows, which a learning platform keeps as the line's correct response.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/core/line_catcher.h"
#include "support/program/session.h"

namespace kv {
namespace {

// The solution of a line (the interaction's correct response) is the one the help
// shows, in the order the menu set; F1 types exactly it.
TEST(ScormLaunch, TheRecordedSolutionFollowsTheMenusOrder) {
  struct Case {
    const char* menuKeys;
    const char* first;
    const char* second;
  };
  // The first sheet of area 3 with seed 5: (j-w)², (f-k)².
  for (const Case& c :
       {Case{"", "j²-2jw+w²", "f²-2fk+k²"}, Case{"\"s\" wait 200 ", "j²+w²-2jw", "f²+k²-2fk"}}) {
    SCOPED_TRACE(c.menuKeys);
    test::Session session(std::string("wait 200 Enter wait 200 ") + c.menuKeys +
                          "\"3\" wait 200 \"j\" wait 300 F1 wait 3500 \"j\" Enter wait 3500 Esc "
                          "wait 300 \"j\" wait 500 Esc");
    auto catcher = std::make_shared<test::LineCatcher>();
    RunOptions options;
    options.seed = 5;
    options.recorder = catcher;
    ASSERT_EQ(session.Run(options), 0);
    ASSERT_EQ(catcher->lines.size(), 2U);
    EXPECT_EQ(catcher->lines[0].verdict, LineVerdict::SolutionShown);
    EXPECT_EQ(catcher->lines[0].answer, c.first);
    EXPECT_EQ(catcher->lines[0].solution, c.first);
    EXPECT_EQ(catcher->lines[1].answer, "j");
    EXPECT_EQ(catcher->lines[1].solution, c.second);
  }
}

}  // namespace
}  // namespace kv
