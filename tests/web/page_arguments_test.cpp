// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The page's address parameters as the trainer's command line.
#include "page_arguments.h"

#include <gtest/gtest.h>

#include "command_line/command_line.h"

namespace kv::test {
namespace {

TEST(PageArguments, ParametersBecomeTheCommandLinesWords) {
  struct Case {
    const char* query;
    std::vector<std::string> args;
    bool trace;
  };
  // The leading question mark is optional and unknown parameters are dropped. SW comes after the
  // options wherever it stood in the query, and a value of 0 switches a flag off. `trace` is
  // reported apart from the words. A plus sign decodes to a blank, while the incomplete escape %2
  // stays as it is.
  const std::vector<Case> cases = {
      {"", {}, false},
      {"?seed=5", {"--seed=5"}, false},
      {"seed=5&trace=1", {"--seed=5"}, true},
      {"?adapter=ega&sw", {"--adapter=ega", "SW"}, false},
      {"?sw&seed=7", {"--seed=7", "SW"}, false},
      {"?sw=0&trace=0", {}, false},
      {"?utm_source=mail&x=1", {}, false},
      {"?seed=5%20--headless", {"--seed=5 --headless"}, false},
      {"?seed=%2", {"--seed=%2"}, false},
      {"?adapter=c%67a", {"--adapter=cga"}, false},
      {"?pupil=Z%C3%B6e+M.&seed=3", {"--pupil=Zöe M.", "--seed=3"}, false},
      {"?hinweise&seed=3", {"--hinweise", "--seed=3"}, false},
      {"?hinweise=0", {}, false},
  };
  for (const Case& c : cases) {
    const PageArguments page = ParsePageQuery(c.query);
    EXPECT_EQ(page.args, c.args) << c.query;
    EXPECT_EQ(page.trace, c.trace) << c.query;
  }
}

TEST(PageArguments, TheCommandLinesParserJudgesTheValues) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(ParsePageQuery("?seed=12&sw").args, line, error)) << error;
  EXPECT_EQ(line.seed, 12u);
  EXPECT_EQ(line.parameters, (std::vector<std::string>{"SW"}));
  // The decoded blank does not split the word, so the parser sees the seed value "5 --headless"
  // and refuses it instead of taking a second option.
  EXPECT_FALSE(ParseCommandLine(ParsePageQuery("?seed=5%20--headless").args, line, error))
      << "a value stays one word";
  // The query is split at & before escapes are decoded, so %26 ends up inside the name.
  ASSERT_TRUE(ParseCommandLine(ParsePageQuery("?pupil=Lea%26Max").args, line, error)) << error;
  EXPECT_EQ(line.pupil, "Lea&Max");
  EXPECT_FALSE(ParseCommandLine(ParsePageQuery("?pupil=%0A").args, line, error))
      << "a name with a control character is refused";
  EXPECT_FALSE(ParseCommandLine(ParsePageQuery("?seed=abc").args, line, error));
  // The message has to name the option at fault.
  EXPECT_NE(error.find("--seed"), std::string::npos) << error;
}

}  // namespace
}  // namespace kv::test
