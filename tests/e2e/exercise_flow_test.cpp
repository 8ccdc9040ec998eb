// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The exercise itself, end to end on the headless backend: verdicts, the time
// budget and its tempo levels, the line editor and the abort question.
#include <gtest/gtest.h>

#include <algorithm>

#include "exercise/level_mix.h"
#include "exercise/random.h"
#include "picture/picture.h"
#include "screen/term_drawing.h"
#include "support/core/term_notation.h"
#include "support/machine/png.h"
#include "support/machine/program_run.h"
#include "support/program/program_on.h"
#include "support/program/screen_fixture.h"
#include "support/program/session.h"

namespace kv::test {
namespace {

constexpr uint64_t kSeed = 5;

// The lines the program's generator makes for the first sheets of an area.
std::vector<SheetLine> Lines(char level, int count, uint64_t seed = kSeed) {
  RandomGenerator random;
  random.Seed(seed);
  std::vector<SheetLine> lines(static_cast<std::size_t>(count));
  for (auto& line : lines) MakeExerciseLine(ChooseExerciseKind(level, random), random, line);
  return lines;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Title, then training area `level` chosen and confirmed.
std::string Start(char level) {
  return std::string("wait 100 Enter wait 100 \"") + level + "\" wait 50 \"j\" wait 300 ";
}

int64_t MsOf(const ProgramRun& run, std::size_t line) {
  return run.events.at(line).ms;
}

constexpr int kAnswerX = 259;    // where the answers begin on 640x480
constexpr int kAnswerEnd = 565;  // and where their area ends, before the gauge
constexpr int kLine1Y = 48;      // answer top edge of line 1 on 640x480
constexpr int kLine2Y = 129;

// Line 1's answer area on a shot holds exactly `term` in `colour`: the same pixels
// as the term drawn once at the answer's place on an otherwise empty screen.
void ExpectLine1Shows(const ProgramRun& run, const std::string& shot, const TermText& term,
                      uint8_t colour) {
  const RgbImage seen = ReadShot(run.shotsDir, shot);
  ASSERT_EQ(seen.width, 640) << shot;
  ScreenFixture alone;
  DrawTermText(alone.program, 8, kAnswerX, kLine1Y, term, colour);
  const RgbImage expected = RenderGraphics(alone.platform().graphics);
  int differing = 0;
  for (int y = kLine1Y - 8; y < kLine2Y - 30; ++y) {
    for (int x = kAnswerX - 3; x < kAnswerEnd; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * 640 + x) * 3;
      differing += !std::equal(&seen.rgb[at], &seen.rgb[at] + 3, &expected.rgb[at]);
    }
  }
  EXPECT_EQ(differing, 0) << shot << ": " << Shown(term);
  EXPECT_TRUE(ColoursIn(seen, kAnswerX, kLine1Y, kAnswerEnd, kLine2Y - 30).contains(colour));
}

// The typed line as the editor keeps it: 22 characters, blanks after the answer
// (a ^ marks the exponent after it and takes no place).
std::string Padded(const std::string& shown) {
  const auto places = shown.size() - static_cast<std::size_t>(std::ranges::count(shown, '^'));
  return shown + std::string(22 - places, ' ');
}

TEST(ExerciseFlow, AcceptedLineIsShownOnceInWhiteAndTheNextLineFollows) {
  const auto lines = Lines('3', 2);
  const ProgramRun run = RunHeadless(Start('3') + KeysFor(lines[0].expected) +
                                         " Enter wait 500 shot accepted Esc \"j\" wait 100 Esc",
                                     {"--seed=5"});
  ASSERT_EQ(run.exitCode, 0);
  const std::size_t enter = FindLine(run, "key 13", FindLine(run, "key 106"));
  // The accepted line in white, once (not bold), and nothing else on line 1; the
  // cursor's bar waits under line 2.
  ExpectLine1Shows(run, "accepted", lines[0].expected, 15);
  EXPECT_TRUE(
      ColoursIn(ReadShot(run.shotsDir, "accepted"), kAnswerX, kLine2Y, kAnswerEnd, kLine2Y + 40)
          .contains(3));
  EXPECT_EQ(FindLine(run, "nicht", enter), run.trace.size());
  EXPECT_EQ(FindLine(run, "tone 1360", enter), run.trace.size()) << "no wrong-answer buzz";
}

TEST(ExerciseFlow, RejectedLinesShowVerdictColourMarkedBeginningAndMessage) {
  const auto line = Lines('3', 1)[0];
  ASSERT_EQ(Shown(line.expected), "j2-2jw+w2");  // (j-w)²
  struct Case {
    std::string typed;  // in the term notation
    int colour;
    std::string marked;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"-2jw+j^2+w^2", 2, "-2jw+j2+w2", "nicht geordnet"},  // the double product first: all marked
      {"j^2-2wj+w^2", 2, "j2-2", "nicht geordnet"},         // letters not in order
      {"j^2+2jw+w^2", 12, "j2+", "nicht akzeptiert"},       // a wrong sign; j²+ begins j²+w²-2jw
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const TermText typed = Term(c.typed);
    const ProgramRun run = RunHeadless(
        Start('3') + KeysFor(typed) + " Enter wait 5000 shot verdict Esc \"j\" wait 100 Esc",
        {"--seed=5"});
    ASSERT_EQ(run.exitCode, 0);
    const std::size_t enter = FindLine(run, "key 13", FindLine(run, "key 106"));
    const std::size_t buzz = FindLine(run, "tone 1360", enter);
    ASSERT_LT(buzz, run.trace.size()) << "the wrong-answer tune";
    // After the editor's last drawing of the line: bold, the judged line (without blanks) three
    // times in the verdict colour, its matched beginning three times in white.
    EXPECT_EQ(JoinedText(run, kLine1Y, c.colour, enter, buzz), Repeat(Shown(typed), 3));
    EXPECT_EQ(JoinedText(run, kLine1Y, 15, enter, buzz),
              Padded(Shown(typed)) + Repeat(c.marked, 3));
    // 900 ms of buzz and 2000 ms of pause, the answer erased in black, then the message for 1000
    // ms.
    const std::size_t message = FindLine(run, "\"n\"", buzz);
    ASSERT_LT(message, run.trace.size());
    EXPECT_EQ(MsOf(run, message) - MsOf(run, buzz), 2900);
    EXPECT_EQ(JoinedText(run, kLine1Y, 0, buzz, message), Repeat(Shown(typed), 3));
    const std::size_t next = FindLine(run, "key 27", message);
    EXPECT_EQ(JoinedText(run, kLine1Y, c.colour, message, next), Repeat(c.message, 3));
    EXPECT_GE(MsOf(run, next) - MsOf(run, message), 1000);
    // The pupil stays on line 1: nothing is drawn on line 2 afterwards.
    EXPECT_EQ(JoinedText(run, kLine2Y, 15, message), "");
  }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The answer as the editor last drew it before trace line `before`: its 22
// characters at the top edge of line 1 in white, a raised exponent written as
// ^ and its digit.
std::string LastDrawnAnswer(const ProgramRun& run, std::size_t before, int y = 48) {
  std::vector<std::string> chars;
  for (const TraceLine& t : TextEvents(run)) {
    if (t.index < before && t.Y() == y && t.Colour() == 15)
      chars.push_back(t.Size() == kRaisedDigitSize ? "^" + t.text : t.text);
  }
  std::string answer;
  for (std::size_t i = chars.size() >= 22 ? chars.size() - 22 : 0; i < chars.size(); ++i)
    answer += chars[i];
  return answer;
}

TEST(LineEditor, KeysAndTheirEdgeCases) {
  struct Case {
    std::string name;
    std::string keys;  // typed on line 1, then Enter
    std::string answer;
    std::vector<std::string> tones;  // tones the editing sounded
  };
  const std::vector<Case> cases = {
      {"exponents", "\"a\" F2 \"+b\" F2", "a^2+b^2", {}},
      {"exponents typed with ^", "\"a^2+b^9\"", "a^2+b^9", {}},
      {"superscript digits", "\"a\u00b2+2ab+b\u00b3-c\u2074d\u2079\"", "a^2+2ab+b^3-c^4d^9", {}},
      // A ^ before anything but 2..9 is dropped without a sound, as any key
      // outside the allowed set is.
      {"^ before anything but 2..9", "\"a^b^1^\" F3", "ab1^3", {}},
      {"^^2", "\"a^^2\"", "a^2", {}},
      {"^ then Enter", "\"b^\"", "b", {}},
      {"an exponent on position 21",
       "\"abcdefghijklmnpqrstuv^3\" \"\u2074\" F5",
       "abcdefghijklmnpqrstu^5",
       {}},
      {"^ at the end of the line", "\"abcdefghijklmnpqrstuv^\" \"x\"", "abcdefghijklmnpqrstux", {}},
      {"23 characters", "\"abcdefghijklmnpqrstuvwx\"", "abcdefghijklmnpqrstux", {}},
      {"left arrow on 21 and 20",
       "\"abcdefghijklmnpqrstuv\" Left Left \"z\"",
       "abcdefghijklmnpqrstz",
       {"600", "600"}},
      {"left arrow in the middle", "\"abc\" Left \"x\"", "abx", {"600"}},
      {"left arrow on 1", "Left \"a\"", "a", {"600"}},
      {"backspace", "\"abc\" Backspace Enter \"x\"", "x", {"500"}},
      {"O is the digit 0", "\"O2o\"", "020", {}},
      {"ignored keys", "\"a\" \"A\" \"*\" \".\" Space F10 Up \"b\"", "ab", {}},
      {"enter on an empty line", "Enter Enter \"c\"", "c", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run =
        RunHeadless(Start('3') + c.keys + " Enter wait 6000 Esc \"j\" wait 100 Esc", {"--seed=5"});
    ASSERT_EQ(run.exitCode, 0);
    const std::size_t confirm = FindLine(run, "key 106");
    // The Enter that reached the judge is the last one before the wrong-answer buzz.
    const std::size_t buzz = FindLine(run, "tone 1360", confirm);
    ASSERT_LT(buzz, run.trace.size());
    EXPECT_EQ(LastDrawnAnswer(run, buzz), Padded(c.answer));
    std::vector<std::string> tones;
    for (std::size_t i = confirm; i < buzz; ++i) {
      const TraceLine& t = run.events[i];
      // The sheet's beeps of 1760 Hz are not the editor's.
      if (t.event == "tone" && t.fields.at(0) != "1760") tones.push_back(t.fields.at(0));
    }
    EXPECT_EQ(tones, c.tones);
    EXPECT_EQ(std::ranges::count(run.events, std::string("tone 1360"), &TraceLine::body), 10)
        << "judged once";
  }
}

TEST(LineEditor, EscThenNKeepsAnswerAndCursorEscThenJEndsWithoutJudgement) {
  const ProgramRun kept = RunHeadless(
      Start('3') +
          "\"ab\" Esc wait 100 \"1\" Enter \"n\" \"c\" Enter wait 6000 Esc \"j\" wait 100 Esc",
      {"--seed=5"});
  ASSERT_EQ(kept.exitCode, 0);
  const std::size_t buzz = FindLine(kept, "tone 1360", FindLine(kept, "key 106"));
  ASSERT_LT(buzz, kept.trace.size());
  EXPECT_EQ(LastDrawnAnswer(kept, buzz), Padded("abc"))
      << "digit and Enter are ignored by the question";
  // The question, then the status line again.
  const std::size_t question =
      FindLine(kept, "\"B\"", FindLine(kept, "key 27", FindLine(kept, "key 106")));
  ASSERT_LT(question, buzz);
  EXPECT_EQ(JoinedText(kept, 452, 14, question, question + 31),
            "Bitte Abbruch best\x84tigen (j/n):");

  const ProgramRun ended = RunHeadless(Start('3') + "\"ab\" Esc \"j\" wait 100 Esc", {"--seed=5"});
  ASSERT_EQ(ended.exitCode, 0);
  EXPECT_EQ(FindLine(ended, "tone 1360"), ended.trace.size()) << "no judgement";
  EXPECT_LT(FindLine(ended, "graphics text", FindLine(ended, "key 106")), ended.trace.size());
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// Key-script text that answers the given lines correctly, one after the other.
std::string Answers(const std::vector<SheetLine>& lines, std::size_t from, std::size_t count) {
  std::string keys;
  for (std::size_t i = from; i < from + count; ++i)
    keys += KeysFor(lines[i].expected) + " Enter wait 20 ";
  return keys;
}

std::vector<std::string> TonesBetween(const ProgramRun& run, std::size_t from, std::size_t to) {
  std::vector<std::string> tones;
  for (std::size_t i = from; i < to && i < run.events.size(); ++i) {
    if (run.events[i].event == "tone") tones.push_back(run.events[i].fields.at(0));
  }
  return tones;
}

bool HasFanfare(const std::vector<std::string>& tones) {
  const std::vector<std::string> start = {"264", "330", "396", "528", "396", "330", "264", "352"};
  return std::search(tones.begin(), tones.end(), start.begin(), start.end()) != tones.end();
}

// The tempo number as DrawTempoNumber draws it: nine copies in white at size 18.
int TempoNumbersDrawn(const ProgramRun& run, const std::string& digit, std::size_t from = 0) {
  int n = 0;
  for (const TraceLine& t : TextEvents(run))
    n += t.index >= from && t.Size() == 18 && t.Colour() == 15 && t.text == digit;
  return n;
}

const std::string kAbort = " wait 50 Esc \"j\" wait 100 Esc";

TEST(TimeBudget, ThreeQuickAcceptancesRaiseTheTempoLevel) {
  const auto lines = Lines('3', 5);
  const ProgramRun run = RunHeadless(Start('3') + Answers(lines, 0, 3) + kAbort, {"--seed=5"});
  ASSERT_EQ(run.exitCode, 0);
  const std::size_t confirm = FindLine(run, "key 106");
  const std::size_t third =
      FindLine(run, "key 13", FindLine(run, "key 13", FindLine(run, "key 13", confirm) + 1) + 1);
  EXPECT_FALSE(HasFanfare(TonesBetween(run, confirm, third)));
  const auto after = TonesBetween(run, third, run.trace.size());
  ASSERT_GE(after.size(), 22u);
  EXPECT_TRUE(HasFanfare(after));
  EXPECT_EQ(TempoNumbersDrawn(run, "2", third) % 9, 0);
  EXPECT_GE(TempoNumbersDrawn(run, "2", third), 9);
  EXPECT_EQ(TempoNumbersDrawn(run, "3"), 0);
}

TEST(TimeBudget, AnEmptyGaugeAtLevelOneSweepsThreeTimesAndStaysAtOne) {
  // 186 pixels at 0.417 pixels a second: empty after about 446 s.
  const ProgramRun run = RunHeadless(Start('3') + "wait 470000" + kAbort, {"--seed=5"});
  ASSERT_EQ(run.exitCode, 0);
  const auto tones = TonesBetween(run, FindLine(run, "key 106"), run.trace.size());
  const auto first = std::find(tones.begin(), tones.end(), "890");
  ASSERT_NE(first, tones.end());
  EXPECT_NE(std::find(first, tones.end(), "840"), tones.end());
  EXPECT_NE(std::find(first, tones.end(), "790"), tones.end());
  EXPECT_EQ(std::count(tones.begin(), tones.end(), "115"), 1) << "one fall, three sweeps";
  EXPECT_EQ(TempoNumbersDrawn(run, "2"), 0);
  const std::size_t sweep = FindLine(run, "tone 890");
  EXPECT_GT(MsOf(run, sweep) - MsOf(run, FindLine(run, "key 106")), 440000);
}

TEST(TimeBudget, HelpAtLevelThreeLowersItToTwoAndCountersFollow) {
  const auto lines = Lines('3', 10);
  // Six quick lines reach level 3; F1 on the seventh; then a wrong answer.
  const std::string keys = Start('3') + Answers(lines, 0, 6) + "wait 3000 F1 wait 3000 " +
                           "\"-2\" wait 4000 " + "Enter wait 6000 shot end" + kAbort;
  Session session(keys);
  ASSERT_TRUE(session.started);
  ASSERT_EQ(session.Run({.seed = 5}), 0);
  EXPECT_EQ(session.state.tempo.tempoLevel, 2);
  EXPECT_EQ(session.state.tally.linesAccepted, 6) << "the line solved with help does not count";
  EXPECT_EQ(session.state.tally.linesAttempted, 8);

  const ProgramRun run = RunHeadless(keys, {"--seed=5"});
  const std::size_t f1 = FindLine(run, "key 59");
  ASSERT_LT(f1, run.trace.size());
  EXPECT_GE(TempoNumbersDrawn(run, "3", 0), 9);
  EXPECT_GE(TempoNumbersDrawn(run, "2", f1), 9) << "the level falls to 2 with the help";
  // The line solved with help is accepted with one falling sweep.
  const auto tones = TonesBetween(run, f1, FindLine(run, "key 45", f1));
  EXPECT_EQ(std::count(tones.begin(), tones.end(), "890"), 1);
}

TEST(TimeBudget, AnExerciseAcrossMidnightKeepsASoundGauge) {
  const auto lines = Lines('3', 5);
  // The first answer comes 40 s after the start, 10 s past midnight: no jump of the gauge.
  const ProgramRun run =
      RunHeadless(Start('3') + "wait 40000 " + Answers(lines, 0, 1) + "wait 500" + kAbort,
                  {"--seed=5", "--clock=23:59:30"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_FALSE(HasFanfare(TonesBetween(run, 0, run.trace.size())));
  // And the gauge still drains over midnight: empty 446 s after a start at 23:55:00.
  const ProgramRun drained =
      RunHeadless(Start('3') + "wait 470000" + kAbort, {"--seed=5", "--clock=23:55:00"});
  const auto tones = TonesBetween(drained, 0, drained.trace.size());
  EXPECT_NE(std::find(tones.begin(), tones.end(), "890"), tones.end());
  EXPECT_FALSE(HasFanfare(tones));
}

}  // namespace
}  // namespace kv::test

#include <cmath>

#include "app/celebration.h"
#include "picture/picture.h"
#include "screen/exercise_screen.h"
#include "services/services.h"

namespace kv::test {
namespace {

// Face centres of the celebration's rows on 640x480 (class 4: h 6, l 0), difficulty 1.
std::vector<std::pair<int, int>> ScoreFaceCentres(int upper, int lower) {
  std::vector<std::pair<int, int>> centres;
  for (int j = 1; j <= upper; ++j)
    centres.push_back({static_cast<int>(std::nearbyint(639 * 0.168 * j)), 2 * 72 - 12});
  for (int j = 1; j <= lower; ++j)
    centres.push_back({static_cast<int>(std::nearbyint(639 * 0.168 * j)), 5 * 72 + 12});
  return centres;
}

TEST(Celebration, TopTempoWithEveryLineRightShowsTenColumnsOfFaces) {
  const auto lines = Lines('3', 15);
  SessionOptions options;
  options.shotsDir = ".";  // results_top.png and .txt stay in the test's folder
  Session session(Start('3') + Answers(lines, 0, 15) + "wait 20000 shot results_top" + kAbort,
                  options);
  ASSERT_TRUE(session.started);
  int greenCentres = -1;
  bool superShown = false;
  session.backend.onDelay = [&](Platform& p, int ms) {
    // The second waits 1000 ms after the melody: look at the faces then.
    if (ms == 1000 && greenCentres < 0 && p.speaker.frequency == 704) {
      greenCentres = 0;
      for (auto [x, y] : ScoreFaceCentres(5, 5)) greenCentres += GetPixel(p, x, y) == 2;
      WritePng("celebration.png", RenderPicture(p, true));
      for (int x = 0; x < 640; ++x) superShown |= GetPixel(p, x, 216 + 20) == 15;
    }
  };
  ASSERT_EQ(session.Run({.seed = 5}), 0);
  EXPECT_EQ(session.state.tempo.tempoLevel, 6);
  EXPECT_EQ(session.state.tally.linesAccepted, 15);
  EXPECT_EQ(greenCentres, 10);
  EXPECT_TRUE(superShown);
  EXPECT_TRUE(session.state.flow.abortRequested) << "the exercise ends after the celebration";
  const std::string results = ReadFile("results_top.txt");
  EXPECT_NE(results.find("Erreichte Tempostufe:  MAXIMUM"), std::string::npos) << results;
  EXPECT_NE(results.find("Richtige Eingaben:     100 %"), std::string::npos) << results;
}

TEST(Celebration, NoJudgedLineDrawsNoFaces) {
  NullBackend backend;
  ProgramOn on(backend, Adapter::Vga);
  RegisterGraphicsDrivers(on.program);
  on.state.display.foreColour = 15;
  on.state.settings.difficulty = '5';
  OpenExerciseScreen(on.program);
  on.state.tally.linesAttempted = 0;
  on.state.settings.soundOn = false;
  int facePixels = -1;
  int64_t waited = 0;
  CelebrateTopTempo(on.program);
  waited = backend.nowMs;
  facePixels = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) facePixels += GetPixel(on.platform, x, y) == 2;
  }
  EXPECT_EQ(facePixels, 0);
  // Without sound: 1000 ms after the (silent) melody and 2000 ms instead of the rising tones.
  EXPECT_GE(waited, 3000);
  EXPECT_LT(waited, 3100);
  EXPECT_EQ(on.state.display.foreColour, 15);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST(LineEditor, HelpPutsTheSolutionInTheOrderOfTheSetting) {
  struct Case {
    std::string menuKeys;
    std::string solution;
  };
  for (const Case& c : {Case{"", "j^2-2jw+w^2"}, Case{"wait 100 \"S\" ", "j^2+w^2-2jw"}}) {
    SCOPED_TRACE(c.solution);
    const ProgramRun run =
        RunHeadless("wait 100 Enter " + c.menuKeys +
                        "wait 100 \"3\" wait 50 \"j\" wait 300 F1 wait 3000 shot help" + kAbort,
                    {"--seed=5"});
    ASSERT_EQ(run.exitCode, 0);
    const std::size_t f1 = FindLine(run, "key 59");
    ASSERT_LT(f1, run.trace.size());
    ExpectLine1Shows(run, "help", Term(c.solution), 15);  // accepted and shown in white
    EXPECT_EQ(FindLine(run, "tone 1360", f1), run.trace.size());
  }
}

}  // namespace
}  // namespace kv::test
