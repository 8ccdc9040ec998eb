// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The judge as a function: the verdict tables of its rules, then the line flow's
// call of it, which keeps the verdict and its colour in the record.
#include "answer/judge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answer/judge_status.h"
#include "editor/judge_answer.h"
#include "state/program.h"
#include "support/core/term_notation.h"

namespace kv {
namespace {

using testing::Term;
using testing::TypedLine;

// CheckTable recognises this marker by its address, not its text, so a row must use the constant
// itself. The same words spelled out in a row would not be sure to match.
constexpr const char* kUnchanged = "(unchanged)";

// The correctness flag and the status are separate columns because NotOrdered goes with both
// values: -12ab+4a^2+9b^2 is a correct line out of order, while 4a^2-12ba+9b^2 is out of order and
// not correct.
struct JudgeCase {
  const char* typed;
  bool lineCorrect;
  JudgeStatus status;
  const char* marked;  // kUnchanged: no marked line (the line flow keeps its old one)
};

// Judges every row afresh in every area given, so a table may only hold rows whose verdict is the
// same in all its areas. The last two checks also apply to each row: an empty typed line or an
// expected answer that cannot be split needs a test of its own.
void CheckTable(const std::vector<char>& levels, const std::string& expected,
                const std::vector<JudgeCase>& cases) {
  for (const char level : levels) {
    for (const JudgeCase& c : cases) {
      SCOPED_TRACE(std::string("area ") + level + ", typed " + c.typed);
      const Verdict v = Judge(TypedLine(c.typed), Term(expected), level);
      EXPECT_EQ(v.lineCorrect, c.lineCorrect);
      EXPECT_EQ(v.status, c.status);
      if (c.marked == kUnchanged) {
        EXPECT_FALSE(v.marked);
      } else {
        EXPECT_TRUE(v.marked);
        EXPECT_EQ(DebugText(v.markedLine), DebugText(Term(c.marked)));
      }
      // The spaces are taken out here independently of the judge: "4a^2 - 12ab + 9b^2" must come
      // back with the characters of 4a^2-12ab+9b^2, whatever the verdict.
      std::string compacted = Term(c.typed).chars;
      std::erase(compacted, ' ');
      EXPECT_EQ(v.compactedLine.chars, compacted) << "the typed line is compacted";
      EXPECT_FALSE(v.untyped);
      EXPECT_FALSE(v.expectedSplitFailed);
    }
  }
}

// Of the six orders of the three terms, the four with -12ab second or third are accepted, and the
// two that begin with it are correct but not ordered. Swapping letters inside the term (12ba)
// makes the line incorrect in any position, with the mark ending after the 12. Where something is
// only missing, as in 4a^2, the mark covers all that was typed; where +1 is too much, it stops
// before the plus.
TEST(Judge, BinomialWithLettersAdmitsTheDoubleProductSecondOrThird) {
  using enum JudgeStatus;
  CheckTable({'3', '4', '5', '6', '7'}, "4a^2-12ab+9b^2",
             {
                 {"4a^2-12ab+9b^2", true, Accepted, kUnchanged},
                 {"+4a^2-12ab+9b^2", true, Accepted, kUnchanged},
                 {"4a^2+9b^2-12ab", true, Accepted, kUnchanged},
                 {"9b^2+4a^2-12ab", true, Accepted, kUnchanged},
                 {"9b^2-12ab+4a^2", true, Accepted, kUnchanged},
                 {"-12ab+4a^2+9b^2", true, NotOrdered, "-12ab+4a^2+9b^2"},
                 {"-12ab+9b^2+4a^2", true, NotOrdered, "-12ab+9b^2+4a^2"},
                 {"4a^2-12ba+9b^2", false, NotOrdered, "4a^2-12"},
                 {"-12ba+4a^2+9b^2", false, NotOrdered, "-12"},
                 {"9b^2-12ba+4a^2", false, NotOrdered, "9b^2-12"},
                 {"4a^2+9b^2", false, NotAccepted, "4a^2+9b^2"},
                 {"4a^2", false, NotAccepted, "4a^2"},
                 {"4a^2-12ab+9b^2+1", false, NotAccepted, "4a^2-12ab+9b^2"},
                 {"-4a^2+12ab-9b^2", false, NotAccepted, "-"},
                 {"4a^2 - 12ab + 9b^2", true, Accepted, kUnchanged},
             });
}

TEST(Judge, BinomialWithANumber) {
  using enum JudgeStatus;
  // In x^2+10x+25 the mark keeps the plus, since the accepted order x^2+25-10x begins the same
  // way. In x^2-10x+52 it ends before the 5, the first digit that differs from 25.
  CheckTable({'4', '7'}, "x^2-10x+25",
             {
                 {"x^2-10x+25", true, Accepted, kUnchanged},
                 {"25-10x+x^2", true, Accepted, kUnchanged},
                 {"x^2+25-10x", true, Accepted, kUnchanged},
                 {"25+x^2-10x", true, Accepted, kUnchanged},
                 {"-10x+x^2+25", true, NotOrdered, "-10x+x^2+25"},
                 {"-10x+25+x^2", true, NotOrdered, "-10x+25+x^2"},
                 {"x^2-10x+52", false, NotAccepted, "x^2-10x+"},
                 {"x^2+10x+25", false, NotAccepted, "x^2+"},
             });
}

TEST(Judge, MonomialMustBeOrdered) {
  using enum JudgeStatus;
  // Unlike whole terms in a binomial, letters in the wrong order make the line incorrect. A
  // leading plus is allowed and stays in the mark (+9), while a wrong minus leaves it empty. An
  // empty string here is a mark with nothing in it, not a missing one.
  CheckTable({'1', '2'}, "9a^2b^4",
             {
                 {"9a^2b^4", true, Accepted, kUnchanged},
                 {"+9a^2b^4", true, Accepted, kUnchanged},
                 {"9b^4a^2", false, NotOrdered, "9"},
                 {"+9b^4a^2", false, NotOrdered, "+9"},
                 {"-9a^2b^4", false, NotAccepted, ""},
                 {"9a^2b", false, NotAccepted, "9a^2b"},
             });
  // Numbers are compared as written: a leading zero is refused, and 94 for 49 counts as wrong, not
  // as out of order.
  CheckTable({'1', '2'}, "49",
             {
                 {"49", true, Accepted, kUnchanged},
                 {"+49", true, Accepted, kUnchanged},
                 {"94", false, NotAccepted, ""},
                 {"049", false, NotAccepted, ""},
             });
}

TEST(Judge, MonomialWithTheNumberBehindTheLetters) {
  // The letters are sorted as pairs of a letter and what follows it: two digits
  // behind the letters make a pair of their own and move to the front, a single
  // digit stays behind.
  using enum JudgeStatus;
  // The pairs are a^2, b^2 and 36. Sorting moves 36 to the front, which gives the expected
  // 36a^2b^2, so only the order is at fault.
  CheckTable({'2'}, "36a^2b^2", {{"a^2b^236", false, NotOrdered, ""}});
  // The single 9 stays behind the letters after sorting, so the result does not match 9a^2b^2 and
  // the line is simply not accepted.
  CheckTable({'2'}, "9a^2b^2", {{"a^2b^29", false, NotAccepted, ""}});
}

TEST(Judge, AnEmptyAnswerLineIsNotAccepted) {
  for (const char level : {'1', '5'}) {
    const Verdict v = Judge(TypedLine(""), Term("4a^2-12ab+9b^2"), level);
    EXPECT_TRUE(v.untyped);
    EXPECT_FALSE(v.lineCorrect);
    EXPECT_EQ(v.status, JudgeStatus::NotAccepted);
    // An empty mark still counts as a mark, so it replaces the one from an earlier judging.
    EXPECT_TRUE(v.marked);
    EXPECT_EQ(v.markedLine, TermText{});
    EXPECT_EQ(v.compactedLine, TypedLine("")) << "left as it was";
  }
}

TEST(Judge, TheSolutionTextIsAcceptedInBothOrders) {
  // After F1 the line holds the solution without padding, in the order of the
  // order setting.
  for (const std::string solution : {"x^2-10x+25", "x^2+25-10x"}) {
    const Verdict v = Judge(Term(solution), Term("x^2-10x+25"), '4');
    EXPECT_TRUE(v.lineCorrect) << solution;
    EXPECT_EQ(v.status, JudgeStatus::Accepted) << solution;
  }
}

TEST(Judge, AnExpectedAnswerThatCannotBeSplitAcceptsOnlyItsCopy) {
  // 4a^2+9b^2 has no double product, so there are no three terms to rearrange, and even the same
  // sum with its terms swapped is refused.
  const Verdict swapped = Judge(TypedLine("9b^2+4a^2"), Term("4a^2+9b^2"), '5');
  EXPECT_TRUE(swapped.expectedSplitFailed);
  EXPECT_FALSE(swapped.lineCorrect);
  EXPECT_EQ(swapped.status, JudgeStatus::NotAccepted);
  EXPECT_EQ(swapped.markedLine, TermText{});

  const Verdict copy = Judge(TypedLine("4a^2+9b^2"), Term("4a^2+9b^2"), '5');
  EXPECT_TRUE(copy.lineCorrect);
  EXPECT_EQ(copy.status, JudgeStatus::Accepted);
}

TEST(Judge, SplitFailedDescribesTheExpectedAnswerNotTheTypedLine) {
  // The typed line lacks the double product this time, but the expected answer has all three
  // terms, so the flag stays clear.
  const Verdict v = Judge(TypedLine("a^2+b^2"), Term("a^2+2ab+b^2"), '3');
  EXPECT_FALSE(v.expectedSplitFailed);
  EXPECT_EQ(v.status, JudgeStatus::NotAccepted);
}

// The display modes the verdict colour is checked in.
struct DisplayMode {
  const char* name;
  // The word has to match as a whole, though sW works like SW: SWX leaves the display in colour.
  const char* firstParameter;
  uint8_t screenClass;
  bool monochrome;
};

// Monochrome comes from either of two causes, the word or screen class 1 or 3, and the rows try
// each without the other.
const DisplayMode kDisplayModes[] = {
    {"colour before any graphics screen", "", 0, false},
    {"colour, class 2", "", 2, false},
    {"colour, class 4, other parameter", "SWX", 4, false},
    {"word SW", "SW", 4, true},
    {"word sW", "sW", 2, true},
    {"class 1", "", 1, true},
    {"class 3", "", 3, true},
};

// The records the line flow's judge call works on, with line `line` of a sheet
// of area 5 expecting `expected` and the other lines something else.
struct JudgedRecord {
  JudgedRecord(int line, const char* expected) {
    state.settings.level = '5';
    state.line.lineCount = 5;
    // No test types 7x, so a judge call that read the wrong line of the sheet would show up as a
    // wrong verdict.
    for (int k = 1; k <= 5; ++k) Line(state.line.sheet, k).expected = Term("7x");
    // This has to follow the loop, which would otherwise overwrite it with 7x.
    Line(state.line.sheet, line).expected = Term(expected);
    state.line.currentLine = static_cast<uint8_t>(line);
  }
  // The two results go straight into the record's own fields, so a second call on the same record
  // starts from what the first one left.
  void Judge(const char* typed) {
    state.line.inputLine = TypedLine(typed);
    JudgeAnswer(program, state.line.lineCorrect, state.line.judgeMarkedLine);
  }

  Platform platform;
  ProgramState state;
  ScreenMetrics metrics;
  // Built from the three members above, so it has to be declared after them.
  Program program{platform, state, metrics, {}};
};

TEST(JudgeAnswer, KeepsTheVerdictItsColourAndTheMarkedLineInTheRecord) {
  struct Case {
    const char* typed;
    JudgeStatus status;
    uint8_t colour;  // in colour; 15 in monochrome
    bool lineCorrect;
    const char* marked;
  };
  const Case kCases[] = {
      {"4a^2-12ab+9b^2", JudgeStatus::Accepted, 14, true, "old mark"},
      {"-12ab+4a^2+9b^2", JudgeStatus::NotOrdered, 2, true, "-12ab+4a^2+9b^2"},
      {"4a^2+9b^2", JudgeStatus::NotAccepted, 12, false, "4a^2+9b^2"},
      {"", JudgeStatus::NotAccepted, 12, false, ""},
  };
  for (const DisplayMode& mode : kDisplayModes) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(mode.name) + ", typed " + c.typed);
      JudgedRecord record(3, "4a^2-12ab+9b^2");
      ProgramState& state = record.state;
      state.display.firstParameter = mode.firstParameter;
      record.metrics.screenClass = mode.screenClass;
      state.line.judgeMarkedLine = Term("old mark");
      // Both fields start with values that differ from a fresh verdict, the flag with the opposite
      // of the expected one. A result that is never written is caught, and the accepted row can
      // show that the old mark survives.
      state.line.lineCorrect = !c.lineCorrect;

      record.Judge(c.typed);
      EXPECT_EQ(state.line.judgeStatus, c.status);
      EXPECT_EQ(state.line.verdictColour, mode.monochrome ? 15 : c.colour);
      EXPECT_EQ(state.line.lineCorrect, c.lineCorrect);
      EXPECT_EQ(DebugText(state.line.judgeMarkedLine), DebugText(Term(c.marked)));
      if (*c.typed == 0) {
        EXPECT_EQ(state.line.inputLine, TypedLine("")) << "an untyped line stays as it was";
      } else {
        // The line went in through TypedLine and must come out equal to the plain Term, so the
        // record now holds the compacted line.
        EXPECT_EQ(state.line.inputLine, Term(c.typed));
      }
      EXPECT_FALSE(state.line.splitFailed);
    }
  }
}

TEST(JudgeAnswer, LeavesSplitFailedAsTheExpectedAnswerSetIt) {
  JudgedRecord record(1, "4a^2+9b^2");
  record.Judge("9b^2+4a^2");
  EXPECT_TRUE(record.state.line.splitFailed);
  EXPECT_EQ(record.state.line.judgeStatus, JudgeStatus::NotAccepted);
  // The same record is judged again with a line that has all three terms, yet the flag stays set
  // because the expected answer is still the two-term one.
  record.Judge("4a^2-12ab+9b^2");
  EXPECT_TRUE(record.state.line.splitFailed) << "whatever is typed";
}

}  // namespace
}  // namespace kv
