#include "answer/judge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answer/judge_status.h"
#include "app/program_state.h"
#include "screen/screen_metrics.h"
#include "tests/term_notation.h"

namespace kv {
namespace {

using testing::Term;
using testing::TypedLine;

// Recognised by its address, not by its text. A table has to use this constant itself, since a
// literal with the same letters need not compare equal.
constexpr const char* kUnchanged = "(unchanged)";

// Correctness and status are separate results: a line can be correct and still NotOrdered, as
// -12ab+4a^2+9b^2 is.
struct JudgeCase {
  const char* typed;
  bool lineCorrect;
  JudgeStatus status;
  const char* marked;  // kUnchanged: the old contents stay
};

// The display modes the verdict colour is checked in.
struct DisplayMode {
  const char* name;
  const char* firstParameter;
  uint8_t screenClass;
  bool monochrome;
};

// Monochrome follows from the parameter SW, in either case of its first letter, or from screen
// class 1 or 3. SWX shows that the whole word has to match, not just its beginning.
const DisplayMode kDisplayModes[] = {
    {"colour before any graphics screen", "", 0, false},
    {"colour, class 2", "", 2, false},
    {"colour, class 4, other parameter", "SWX", 4, false},
    {"word SW", "SW", 4, true},
    {"word sW", "sW", 2, true},
    {"class 1", "", 1, true},
    {"class 3", "", 3, true},
};

// The colour numbers are written out here instead of taken from ColourScheme, so a change there
// does not silently change the expectation as well.
uint8_t ColourOf(JudgeStatus status, bool monochrome) {
  if (monochrome) return 15;
  switch (status) {
    case JudgeStatus::Accepted:
      return 14;
    case JudgeStatus::NotOrdered:
      return 2;
    default:
      return 12;
  }
}

class JudgeAnswerTest : public ::testing::Test {
 protected:
  // The expected answer sits on sheet line 3, the line being answered; the other
  // lines hold answers that must not be looked at.
  void Prepare(char level, const std::string& expected, const DisplayMode& mode) {
    state = ProgramState{};
    state.level = level;
    state.lineCount = 5;
    // The neighbouring lines get a different answer, so a judge that reads the wrong sheet line
    // fails.
    for (int k = 1; k <= 5; ++k) Line(state.sheet, k).expected = Term("7x");
    Line(state.sheet, 3).expected = Term(expected);
    state.currentLine = 3;
    state.firstParameter = mode.firstParameter;
    metrics = ScreenMetrics{};
    metrics.screenClass = mode.screenClass;
  }

  void Judge(const TermText& typed) {
    state.inputLine = typed;
    // The old mark makes it visible whether the judge wrote the marked line or left it alone,
    // which is what kUnchanged stands for.
    state.judgeMarkedLine = Term("old mark");
    // Turned round before the call, so a judge that forgot to set it would show the opposite of
    // the previous result instead of repeating it.
    state.lineCorrect = !state.lineCorrect;
    JudgeAnswer(state, metrics, state.lineCorrect, state.judgeMarkedLine);
  }

  // Runs the cases in all combinations: the first table below has 15 cases, which with 7 modes, 5
  // areas and 2 settings makes 1050 judgements. The expected results are the same throughout; only
  // the colour depends on the mode.
  void CheckTable(const std::vector<char>& levels, const std::string& expected,
                  const std::vector<JudgeCase>& cases) {
    for (const DisplayMode& mode : kDisplayModes) {
      for (const char level : levels) {
        for (const bool middleTermSecond : {true, false}) {
          for (const JudgeCase& c : cases) {
            // Prepare replaces the whole state, so it has to come before middleTermSecond is set.
            Prepare(level, expected, mode);
            state.middleTermSecond = middleTermSecond;
            Judge(TypedLine(c.typed));
            SCOPED_TRACE(std::string(mode.name) + ", area " + level + ", typed " + c.typed);
            EXPECT_EQ(state.lineCorrect, c.lineCorrect);
            EXPECT_EQ(state.judgeStatus, c.status);
            EXPECT_EQ(state.verdictColour, ColourOf(c.status, mode.monochrome));
            const std::string marked =
                c.marked == kUnchanged ? std::string("old mark") : DebugText(Term(c.marked));
            EXPECT_EQ(DebugText(state.judgeMarkedLine), marked);
            std::string compacted = Term(c.typed).chars;
            std::erase(compacted, ' ');
            EXPECT_EQ(state.inputLine.chars, compacted) << "the typed line is compacted";
            EXPECT_EQ(state.expectedAnswer, Term(expected));
            EXPECT_FALSE(state.splitFailed);
          }
        }
      }
    }
  }

  ProgramState state;
  ScreenMetrics metrics;
};

TEST_F(JudgeAnswerTest, BinomialWithLettersAdmitsTheDoubleProductSecondOrThird) {
  using enum JudgeStatus;
  // With the double product in front the line is correct but NotOrdered, and the mark covers all
  // of it. With ba instead of ab it is not correct either, and the mark stops before the swapped
  // letters: 4a^2-12ba+9b^2 is marked up to 4a^2-12.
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

TEST_F(JudgeAnswerTest, BinomialWithANumber) {
  using enum JudgeStatus;
  // The mark is the part that still fits an admitted order. For x^2+10x+25 it includes the plus
  // sign, because x^2+25-10x is admitted too and begins the same way.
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

TEST_F(JudgeAnswerTest, MonomialMustBeOrdered) {
  using enum JudgeStatus;
  // Swapped letters keep the factors, so 9b^4a^2 is NotOrdered and marked up to the 9. A missing
  // exponent changes the value, and 9a^2b is NotAccepted.
  CheckTable({'1', '2'}, "9a^2b^4",
             {
                 {"9a^2b^4", true, Accepted, kUnchanged},
                 {"+9a^2b^4", true, Accepted, kUnchanged},
                 {"9b^4a^2", false, NotOrdered, "9"},
                 {"+9b^4a^2", false, NotOrdered, "+9"},
                 {"-9a^2b^4", false, NotAccepted, ""},
                 {"9a^2b", false, NotAccepted, "9a^2b"},
             });
  // A bare number has no order to forgive: 94 has the digits of 49 but is simply wrong, and so is
  // a leading zero.
  CheckTable({'1', '2'}, "49",
             {
                 {"49", true, Accepted, kUnchanged},
                 {"+49", true, Accepted, kUnchanged},
                 {"94", false, NotAccepted, ""},
                 {"049", false, NotAccepted, ""},
             });
}

TEST_F(JudgeAnswerTest, MonomialWithTheNumberBehindTheLetters) {
  // The letters are sorted as pairs of a letter and what follows it: two digits
  // behind the letters make a pair of their own and move to the front, a single
  // digit stays behind.
  using enum JudgeStatus;
  // The pairs a², b² and 36 sort into 36, a², b², which is the expected answer, so only the order
  // is at fault. Nothing is marked because the line already differs in its first character.
  CheckTable({'2'}, "36a^2b^2", {{"a^2b^236", false, NotOrdered, ""}});
  CheckTable({'2'}, "9a^2b^2", {{"a^2b^29", false, NotAccepted, ""}});
}

TEST_F(JudgeAnswerTest, AnEmptyAnswerLineIsNotAccepted) {
  for (const DisplayMode& mode : kDisplayModes) {
    for (const char level : {'1', '5'}) {
      Prepare(level, "4a^2-12ab+9b^2", mode);
      Judge(TypedLine(""));
      EXPECT_FALSE(state.lineCorrect);
      EXPECT_EQ(state.judgeStatus, JudgeStatus::NotAccepted);
      EXPECT_EQ(state.verdictColour, ColourOf(JudgeStatus::NotAccepted, mode.monochrome));
      EXPECT_EQ(state.judgeMarkedLine, TermText{});
      // Unlike a line with text, an empty one keeps its blanks and is not compacted.
      EXPECT_EQ(state.inputLine, TypedLine("")) << "left as it was";
    }
  }
}

TEST_F(JudgeAnswerTest, TheSolutionTextIsAcceptedInBothOrders) {
  // After F1 the line holds the solution without padding, in the order of the
  // order setting.
  for (const std::string solution : {"x^2-10x+25", "x^2+25-10x"}) {
    Prepare('4', "x^2-10x+25", kDisplayModes[0]);
    // Term gives the text without the padding that TypedLine stands for, so the judge must not
    // rely on a fixed length.
    Judge(Term(solution));
    EXPECT_TRUE(state.lineCorrect) << solution;
    EXPECT_EQ(state.judgeStatus, JudgeStatus::Accepted) << solution;
  }
}

TEST_F(JudgeAnswerTest, AnExpectedAnswerThatCannotBeSplitAcceptsOnlyItsCopy) {
  // Two summands lack the double product that the split needs. The swapped order, equal in value,
  // is then rejected with an empty mark, and only the exact copy passes.
  Prepare('5', "4a^2+9b^2", kDisplayModes[0]);
  Judge(TypedLine("9b^2+4a^2"));
  EXPECT_TRUE(state.splitFailed);
  EXPECT_FALSE(state.lineCorrect);
  EXPECT_EQ(state.judgeStatus, JudgeStatus::NotAccepted);
  EXPECT_EQ(state.judgeMarkedLine, TermText{});

  // No new Prepare is needed: the expected answer stays on its sheet line, and Judge itself resets
  // the typed line and the mark.
  Judge(TypedLine("4a^2+9b^2"));
  EXPECT_TRUE(state.lineCorrect);
  EXPECT_EQ(state.judgeStatus, JudgeStatus::Accepted);
}

TEST_F(JudgeAnswerTest, SplitFailedDescribesTheExpectedAnswerNotTheTypedLine) {
  Prepare('3', "a^2+2ab+b^2", kDisplayModes[0]);
  // The typed line has only two summands, but the expected one splits into three, so the flag
  // stays false while the answer is still rejected.
  Judge(TypedLine("a^2+b^2"));
  EXPECT_FALSE(state.splitFailed);
  EXPECT_EQ(state.judgeStatus, JudgeStatus::NotAccepted);
}

}  // namespace
}  // namespace kv
