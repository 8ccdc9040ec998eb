// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The page in a SCORM 1.2 learning platform, against a platform in memory: the
// values in the data model's formats, the pupil's name, the summary kept for the
// next launch, and a launch from LMSInitialize to LMSFinish with judged lines,
// balances, a platform that refuses values and one that refuses to begin.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "lms/cmi_values.h"
#include "lms/launch_summary.h"
#include "lms/scorm_recorder.h"
#include "lms/scorm_session.h"

namespace kv {
namespace {

// Both functions return fixed-width text and clamp values that do not fit instead of failing:
// spans end at 9999:59:59.99 and times of day at 23:59:59.
TEST(CmiValues, TimesInTheDataModelsFormats) {
  struct Case {
    double seconds;
    const char* span;
  };
  // Rounding to hundredths has to come before the split into fields: 59.999 becomes 60.00 and
  // carries into the minute, where rounding the seconds alone would give 00:00:60.00. 3725.5 is
  // one hour, two minutes and 5.5 seconds. Negative values and NaN count as no time at all.
  for (const Case& c :
       {Case{0.0, "00:00:00.00"}, Case{3.456, "00:00:03.46"}, Case{59.999, "00:01:00.00"},
        Case{3725.5, "01:02:05.50"}, Case{-4.0, "00:00:00.00"}, Case{1e12, "9999:59:59.99"},
        Case{std::numeric_limits<double>::quiet_NaN(), "00:00:00.00"}}) {
    EXPECT_EQ(CmiTimespan(c.seconds), c.span) << c.seconds;
  }
  EXPECT_EQ(CmiTime(0), "00:00:00");
  // The argument is seconds since midnight: 12 × 3600 + 34 × 60 + 56 = 45296. A full day, 86400,
  // stays at the last second and does not wrap round to 00:00:00.
  EXPECT_EQ(CmiTime(45296), "12:34:56");
  EXPECT_EQ(CmiTime(86399), "23:59:59");
  EXPECT_EQ(CmiTime(86400), "23:59:59");
}

TEST(CmiValues, ResultsMasteryAndStatus) {
  // A right answer in the wrong order is neither correct nor wrong for the platform, while a
  // solution that was shown counts against the pupil.
  EXPECT_EQ(InteractionResult(LineVerdict::Accepted), "correct");
  EXPECT_EQ(InteractionResult(LineVerdict::NotOrdered), "neutral");
  EXPECT_EQ(InteractionResult(LineVerdict::NotAccepted), "wrong");
  EXPECT_EQ(InteractionResult(LineVerdict::SolutionShown), "wrong");

  // Halves go to the even neighbour: 79.5 and 80.5 both give 80. Blanks around the number are
  // allowed, blanks inside it are not, and exponents are refused. Anything outside 0 to 100 means
  // no mastery score; it is not clamped, so 100.5 does not become 100.
  const std::map<std::string, std::optional<int>> mastery = {{"80", 80},
                                                             {" 75 ", 75},
                                                             {"79.5", 80},
                                                             {"80.5", 80},
                                                             {"0", 0},
                                                             {"100", 100},
                                                             {"", std::nullopt},
                                                             {"abc", std::nullopt},
                                                             {"-1", std::nullopt},
                                                             {"100.5", std::nullopt},
                                                             {"8 0", std::nullopt},
                                                             {"1e2", std::nullopt}};
  for (const auto& [text, score] : mastery) EXPECT_EQ(MasteryScore(text), score) << text;

  // Reaching the mastery score exactly is enough to pass. Without one, even a score of 0 counts as
  // completed, since there is nothing to fail against.
  EXPECT_EQ(LessonStatus(80, 80), "passed");
  EXPECT_EQ(LessonStatus(79, 80), "failed");
  EXPECT_EQ(LessonStatus(0, std::nullopt), "completed");
}

// The part after the comma moves to the front and blanks around both parts go. If one part is
// empty the other stands alone, and if both are, there is no name. A control character or broken
// UTF-8 also gives no name, not a cleaned one.
TEST(CmiValues, PupilFromTheStudentName) {
  // The given name has 63 characters but 66 bytes. With a blank and the ten letters of the family
  // name it would be 74 characters; cut to 64, only the blank is left of the rest, and the result
  // carries no trailing blank. A cut at 64 bytes would have lost the final ü.
  const std::string longName = "Mustermann, " + std::string(60, 'x') + "äöü";
  const std::map<std::string, std::optional<std::string>> names = {
      {"Müller, Lea", "Lea Müller"},
      {"  Müller ,  Lea Sophie ", "Lea Sophie Müller"},
      {"Lea", "Lea"},
      {"Müller,", "Müller"},
      {", Lea", "Lea"},
      {" , ", std::nullopt},
      {"", std::nullopt},
      {"Mül\nler, Lea", std::nullopt},
      {"M\xC3", std::nullopt},
      // Cut to 64 characters, not bytes, and never inside one.
      {longName, std::string(60, 'x') + "äöü"},
      {"Ab, " + std::string(63, 'y'), std::string(63, 'y')},
  };
  for (const auto& [student, pupil] : names) EXPECT_EQ(PupilFromStudentName(student), pupil);
}

TEST(LaunchSummary, KeptTextReadsBackAndStaysShort) {
  LaunchSummary summary;
  summary.exercises = 3;
  summary.lines = 40;
  summary.accepted = 31;
  // The counts are neither in order nor all different: the text must list them as 5, 2, 2, 1, with
  // the two equal counts in a fixed order, so that the same summary gives the same text each time.
  summary.mistakes = {{Mistake::MissingFactorTwo, 2},
                      {Mistake::MissingDoubleProduct, 5},
                      {Mistake::ExponentAdded, 2},
                      {Mistake::Other, 1}};
  const std::string text = SummaryText(summary);
  EXPECT_EQ(text,
            "kvadrum2-summary 1\nexercises 3\nlines 40\naccepted 31\n"
            "mistake missing_double_product 5\nmistake missing_factor_two 2\n"
            "mistake exponent_added 2\nmistake other 1");
  // Reading the text back must restore the counts exactly, since this text is what one launch
  // hands to the next.
  const auto back = SummaryFromText(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->lines, 40);
  EXPECT_EQ(back->mistakes, summary.mistakes);
  // The sentence for the pupil names the three most frequent mistakes; the fourth, counted once,
  // is left out here although the kept text has it.
  EXPECT_EQ(SummaryLine(summary),
            "Bisher in der Lernplattform: 3 Übungen, 40 Zeilen, davon 31 akzeptiert; häufigste "
            "Fehler: doppeltes Produkt fehlt (5×), Faktor 2 fehlt (2×), Hochzahlen addiert (2×).");

  // Every mistake at the largest count still fits the platform's 4,096 characters,
  // and adding to it stops at the largest count.
  LaunchSummary full;
  full.exercises = full.lines = full.accepted = std::numeric_limits<int>::max();
  // Runs over the numeric values from 1 up to Other, so it covers every kind only while Other is
  // the last one. A kind added behind it would escape the size check.
  for (int m = 1; m <= static_cast<int>(Mistake::Other); ++m) {
    full.mistakes[static_cast<Mistake>(m)] = std::numeric_limits<int>::max();
  }
  EXPECT_LE(SummaryText(full).size(), kMaxSuspendData);
  // Adding 40 to the largest int would overflow, which is undefined for signed numbers, so the sum
  // has to be limited before it is formed.
  full.Add(summary);
  EXPECT_EQ(full.lines, std::numeric_limits<int>::max());

  // One bad line makes the whole text unreadable; no part of it is kept. The cases are an empty
  // text, a foreign one, another format version, a negative count, characters after a number, an
  // unknown field and a missing line break after the heading.
  for (const char* damaged : {"", "something else", "kvadrum2-summary 2\nlines 1",
                              "kvadrum2-summary 1\nlines -1", "kvadrum2-summary 1\nlines 1x",
                              "kvadrum2-summary 1\ncolour 3", "kvadrum2-summary 1lines 1"}) {
    EXPECT_FALSE(SummaryFromText(damaged)) << damaged;
  }
  // A mistake a later version knows and this one does not is left out.
  const auto later = SummaryFromText("kvadrum2-summary 1\nlines 2\nmistake new_kind 4");
  // An unknown kind of mistake is tolerated where an unknown field is not. The text also lacks the
  // exercises and accepted lines, so fields may be absent without spoiling the rest.
  ASSERT_TRUE(later);
  EXPECT_TRUE(later->mistakes.empty());
}

// A SCORM 1.2 platform in memory: it keeps what is set, refuses the elements in
// `refused` (error 405), refuses to begin when asked to, and answers every call
// after LMSFinish with error 101, as a platform does. It logs every call.
class MemoryPlatform final : public ScormApi {
 public:
  std::string Call(ScormCall call, const std::string& first, const std::string& second) override {
    // The two questions about an error stay out of the log, so the tests can compare it without
    // knowing how often the session asks after a failure.
    if (call != ScormCall::GetLastError && call != ScormCall::GetErrorString) {
      log.push_back(std::string(ScormCallName(call)) + (first.empty() ? "" : " " + first) +
                    (call == ScormCall::SetValue ? "=" + second : ""));
    }
    // These three are answered before the error is reset below. Otherwise asking for the last
    // error would wipe out the very code that is being asked for.
    switch (call) {
      case ScormCall::GetLastError:
        return error;
      case ScormCall::GetErrorString:
        return first == "405" ? "Incorrect Data Type" : "General Exception";
      case ScormCall::GetDiagnostic:
        return "";
      default:
        break;
    }
    // Every other call starts with a clean error, so a code describes the latest such call and
    // does not linger from an earlier one.
    error = "0";
    // Three situations are refused: anything after the end, anything but LMSInitialize before the
    // beginning, and an LMSInitialize that is repeated or that the test wants refused.
    if (finished || (call != ScormCall::Initialize && !initialised) ||
        (call == ScormCall::Initialize && (initialised || refuseInitialize))) {
      error = "101";
      // A refused GetValue returns an empty text, which is also a legitimate value; only the error
      // code tells the two apart.
      return call == ScormCall::GetValue ? "" : "false";
    }
    switch (call) {
      case ScormCall::Initialize:
        initialised = true;
        return "true";
      case ScormCall::Finish:
        finished = true;
        return "true";
      case ScormCall::Commit:
        ++commits;
        // Keeps a copy of the values as they were at the commit. Comparing it with values later
        // shows whether anything was set afterwards and not committed.
        committed = values;
        return "true";
      case ScormCall::GetValue: {
        const auto found = values.find(first);
        // An element without a value gives error 401 and an empty text. Values set earlier can be
        // read back, because both calls use the same map.
        if (found == values.end()) error = "401";
        return found == values.end() ? "" : found->second;
      }
      case ScormCall::SetValue:
        // A refused element leaves the map as it was, and the calls that follow are still answered
        // normally.
        if (refused.count(first) != 0) {
          error = "405";
          return "false";
        }
        values[first] = second;
        return "true";
      default:
        return "false";
    }
  }

  // The state of a pupil's first launch with a mastery score of 80. Tests that need a resumed
  // attempt overwrite entries before Start, because that is when they are read.
  std::map<std::string, std::string> values = {{"cmi.core.student_name", "Müller, Lea"},
                                               {"cmi.student_data.mastery_score", "80"},
                                               {"cmi.core.lesson_status", "not attempted"},
                                               {"cmi.suspend_data", ""},
                                               {"cmi.interactions._count", "0"}};
  std::map<std::string, std::string> committed;
  std::set<std::string> refused;
  std::vector<std::string> log;
  std::string error = "0";
  bool refuseInitialize = false;
  bool initialised = false;
  bool finished = false;
  int commits = 0;
};

LineAttempt Line(int sheet, int line, LineVerdict verdict, Mistake mistake = Mistake::None) {
  LineAttempt a;
  a.sheet = sheet;
  a.line = line;
  a.task = "(3a+2b)²";
  a.solution = "9a²+12ab+4b²";
  // The answer follows from the verdict: a wrong one lacks the middle term, an unordered one has
  // it last, and an accepted line or a shown solution repeats the solution itself.
  a.answer = verdict == LineVerdict::NotAccepted  ? "9a²+4b²"
             : verdict == LineVerdict::NotOrdered ? "9a²+4b²+12ab"
                                                  : a.solution;
  a.verdict = verdict;
  // Not a round number of hundredths, so the latency has to be rounded: 4.256 is sent as
  // 00:00:04.26.
  a.seconds = 4.256;
  a.mistake = mistake;
  return a;
}

// The order of the members matters: session refers to platform and messages, and recorder to
// session, so each is built after what it needs and destroyed before it. The clock given to the
// recorder captures this object, so a Launch must stay where it was made.
struct Launch {
  MemoryPlatform platform;
  std::ostringstream messages;
  ScormSession session{platform, messages};
  double elapsed = 754.5;
  std::optional<ScormRecorder> recorder;

  // The recorder exists only after the session has started. When Start returns false it is empty
  // and must not be used.
  bool Start() {
    if (!session.Start()) return false;
    // The first clock gives the length of the launch, 754.5 s or 00:12:34.50; the second the time
    // of day, 36000 + 62 s or 10:01:02.
    recorder.emplace(session, ScormClock{[this] { return elapsed; }, [] { return 36000 + 62; }});
    return true;
  }
  // The tallies are passed empty on purpose: scores and counts in these tests can only come from
  // the verdicts the recorder has seen itself.
  void Play(const std::vector<LineAttempt>& lines, ExerciseEnding ending) {
    recorder->BeginExercise({'3', true, true});
    for (const LineAttempt& line : lines) recorder->RecordAttempt(line, {});
    recorder->EndExercise({}, ending);
  }
  // An element that was never set gives "(none)", so a test can tell it from one that was set to
  // an empty text.
  [[nodiscard]] std::string Value(const std::string& element) const {
    const auto found = platform.values.find(element);
    return found == platform.values.end() ? "(none)" : found->second;
  }
};

TEST(ScormLaunch, JudgedLinesBalancesAndTheEnd) {
  Launch launch;
  ASSERT_TRUE(launch.Start());
  EXPECT_EQ(launch.session.Started().pupil, "Lea Müller");
  EXPECT_EQ(launch.session.Started().masteryScore, 80);
  EXPECT_EQ(launch.Value("cmi.core.lesson_status"), "incomplete");

  // Right, right but not ordered, wrong, the solution shown, right again.
  LineAttempt twoMistakes = Line(1, 2, LineVerdict::NotAccepted, Mistake::MissingDoubleProduct);
  twoMistakes.secondMistake = Mistake::NegativeSquare;  // each counts
  launch.Play({Line(1, 1, LineVerdict::Accepted), Line(1, 2, LineVerdict::NotOrdered), twoMistakes,
               Line(1, 2, LineVerdict::SolutionShown), Line(1, 3, LineVerdict::Accepted)},
              ExerciseEnding::Aborted);
  const std::vector<std::pair<std::string, std::string>> line2Try3 = {
      {"id", "Uebung1-Blatt1-Zeile2-Versuch3"},
      {"type", "fill-in"},
      {"time", "10:01:02"},
      {"student_response", "9a²+12ab+4b²"},
      {"correct_responses.0.pattern", "9a²+12ab+4b²"},
      {"result", "wrong"},
      {"latency", "00:00:04.26"}};
  for (const auto& [field, value] : line2Try3) {
    EXPECT_EQ(launch.Value("cmi.interactions.3." + field), value) << field;
  }
  EXPECT_EQ(launch.Value("cmi.interactions.0.result"), "correct");
  EXPECT_EQ(launch.Value("cmi.interactions.1.result"), "neutral");
  EXPECT_EQ(launch.Value("cmi.interactions.1.id"), "Uebung1-Blatt1-Zeile2-Versuch1");
  EXPECT_EQ(launch.Value("cmi.interactions.2.student_response"), "9a²+4b²");
  // 2 of 5 lines accepted.
  EXPECT_EQ(launch.Value("cmi.core.score.raw"), "40");
  EXPECT_EQ(launch.Value("cmi.core.score.min"), "0");
  EXPECT_EQ(launch.Value("cmi.core.score.max"), "100");
  // 40 is below the mastery score of 80. The unordered line does not count as accepted; if it did,
  // the share would be 60.
  EXPECT_EQ(launch.Value("cmi.core.lesson_status"), "failed");
  // One commit after every line and one after the balance.
  EXPECT_EQ(launch.platform.commits, 6);
  // Nothing that was set is left uncommitted, so a page that disappears now loses no value.
  EXPECT_EQ(launch.platform.committed, launch.platform.values);

  // A second exercise raises the share of the whole launch over the mastery score.
  std::vector<LineAttempt> right;
  // Ten more accepted lines bring the launch to 2 + 10 = 12 of 5 + 10 = 15, which is exactly the
  // 80 needed. The second exercise alone would score 100, so this also shows that the share covers
  // the whole launch.
  for (int line = 1; line <= 5; ++line) right.push_back(Line(1, line, LineVerdict::Accepted));
  for (int line = 1; line <= 5; ++line) right.push_back(Line(2, line, LineVerdict::Accepted));
  launch.Play(right, ExerciseEnding::TopTempo);
  // Interaction numbers run on across exercises, while the exercise number in the id goes up and
  // the tries start again at 1.
  EXPECT_EQ(launch.Value("cmi.interactions.5.id"), "Uebung2-Blatt1-Zeile1-Versuch1");
  EXPECT_EQ(launch.Value("cmi.core.score.raw"), "80");  // 12 of 15
  EXPECT_EQ(launch.Value("cmi.core.lesson_status"), "passed");
  // Both mistakes of the single wrong answer appear, each counted once.
  EXPECT_EQ(launch.Value("cmi.suspend_data"),
            "kvadrum2-summary 1\nexercises 2\nlines 15\naccepted 12\n"
            "mistake missing_double_product 1\nmistake negative_square 1");

  // Called twice because the page may be told of its end more than once; the log below must still
  // show a single LMSFinish.
  launch.recorder->FinishLaunch();
  launch.recorder->FinishLaunch();
  EXPECT_EQ(launch.Value("cmi.core.session_time"), "00:12:34.50");
  EXPECT_EQ(launch.Value("cmi.core.exit"), "suspend");
  const auto& log = launch.platform.log;
  EXPECT_EQ(std::count(log.begin(), log.end(), "LMSInitialize"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "LMSFinish"), 1);
  EXPECT_EQ(log.back(), "LMSFinish");
  // The session time has to be set before LMSFinish, as the platform answers every later call with
  // error 101.
  EXPECT_EQ(log[log.size() - 3], "LMSSetValue cmi.core.session_time=00:12:34.50");
  // What the platform was asked first, before any value was set.
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 7),
            (std::vector<std::string>{
                "LMSInitialize", "LMSGetValue cmi.core.student_name",
                "LMSGetValue cmi.student_data.mastery_score", "LMSGetValue cmi.suspend_data",
                "LMSGetValue cmi.interactions._count", "LMSGetValue cmi.core.lesson_status",
                "LMSSetValue cmi.core.lesson_status=incomplete"}));
  EXPECT_EQ(launch.recorder->FarewellText(),
            "An die Lernplattform übermittelt: 80 % richtige Zeilen, bestanden (nötig: 80 %).\n"
            "Bisher in der Lernplattform: 2 Übungen, 15 Zeilen, davon 12 akzeptiert; häufigste "
            "Fehler: doppeltes Produkt fehlt (1×), Quadrat mit Minuszeichen (1×).");
  EXPECT_TRUE(launch.messages.str().empty()) << launch.messages.str();
}

TEST(ScormLaunch, ResumedAttemptContinuesItsInteractionsAndSummary) {
  Launch launch;
  // Seven interactions are stored already, so the next one must get index 7; starting again at 0
  // would overwrite the earlier ones.
  launch.platform.values["cmi.interactions._count"] = "7";
  launch.platform.values["cmi.core.lesson_status"] = "passed";
  launch.platform.values["cmi.student_data.mastery_score"] = "";
  launch.platform.values["cmi.suspend_data"] =
      "kvadrum2-summary 1\nexercises 2\nlines 7\naccepted 5\nmistake missing_factor_two 2";
  ASSERT_TRUE(launch.Start());
  // A lesson that already has a result is not put back to incomplete at the start, unlike the
  // first launch, which began as "not attempted".
  EXPECT_EQ(launch.Value("cmi.core.lesson_status"), "passed");

  // An exercise without a judged line grades nothing: the status stays.
  launch.Play({}, ExerciseEnding::Aborted);
  EXPECT_EQ(launch.Value("cmi.core.score.raw"), "(none)");
  EXPECT_EQ(launch.Value("cmi.core.lesson_status"), "passed");

  launch.Play({Line(1, 1, LineVerdict::NotAccepted, Mistake::MissingFactorTwo)},
              ExerciseEnding::Aborted);
  EXPECT_EQ(launch.Value("cmi.interactions.7.id"), "Uebung4-Blatt1-Zeile1-Versuch1");
  // The score covers this launch only: 0 of 1 line. The summary does add up across launches, to 7
  // + 1 = 8 lines and 2 + 1 = 3 missing factors of two.
  EXPECT_EQ(launch.Value("cmi.core.score.raw"), "0");
  // Without a mastery score the lesson is completed.
  EXPECT_EQ(launch.Value("cmi.core.lesson_status"), "completed");
  EXPECT_EQ(launch.Value("cmi.suspend_data"),
            "kvadrum2-summary 1\nexercises 4\nlines 8\naccepted 5\nmistake missing_factor_two 3");
}

TEST(ScormLaunch, TabClosedInTheMiddleOfAnExercise) {
  Launch launch;
  ASSERT_TRUE(launch.Start());
  // The calls are made one by one because Play would also end the exercise, and here it has to be
  // still open when the launch ends.
  launch.recorder->BeginExercise({'3', true, true});
  launch.recorder->RecordAttempt(Line(1, 1, LineVerdict::Accepted), {});
  // Looks at the committed copy, not at the current values: the line must be out before anything
  // else happens, since a closing page may run no further code.
  EXPECT_EQ(launch.platform.committed.at("cmi.interactions.0.result"), "correct");
  // The page is hidden: the line so far is graded, then the launch ends.
  launch.recorder->FinishLaunch();
  // One accepted line of one gives 100, and so a pass, although EndExercise has not been called.
  EXPECT_EQ(launch.Value("cmi.core.score.raw"), "100");
  EXPECT_EQ(launch.Value("cmi.core.lesson_status"), "passed");
  EXPECT_TRUE(launch.platform.finished);
  // The program's own end comes after: nothing more reaches the platform.
  const std::size_t calls = launch.platform.log.size();
  // The platform would answer further calls with error 101, and that would bring up a message. The
  // unchanged length of the log and the empty messages together show that nothing was even tried.
  launch.recorder->EndExercise({}, ExerciseEnding::WindowClosed);
  launch.recorder->FinishLaunch();
  EXPECT_EQ(launch.platform.log.size(), calls);
  EXPECT_TRUE(launch.messages.str().empty()) << launch.messages.str();
}

TEST(ScormLaunch, RefusedValueIsSaidOnceAndThePagePlaysOn) {
  Launch launch;
  // Two different elements are refused, one in each interaction. The message writes n in place of
  // the number, so both count as the same complaint and only the first is printed.
  launch.platform.refused = {"cmi.interactions.0.latency", "cmi.interactions.1.latency"};
  ASSERT_TRUE(launch.Start());
  launch.Play({Line(1, 1, LineVerdict::Accepted), Line(1, 2, LineVerdict::Accepted)},
              ExerciseEnding::Aborted);
  EXPECT_EQ(launch.messages.str(),
            "kvadrum2: Lernplattform: LMSSetValue(cmi.interactions.n.latency) abgelehnt, Fehler "
            "405 (Incorrect Data Type); das Training geht weiter / the learning platform refused "
            "it, the trainer plays on\n");
  // A refused latency costs just that one field: the result of the same interaction is stored and
  // the score is still computed.
  EXPECT_EQ(launch.Value("cmi.interactions.1.result"), "correct");
  EXPECT_EQ(launch.Value("cmi.core.score.raw"), "100");
}

TEST(ScormLaunch, PlatformThatRefusesToBegin) {
  Launch launch;
  launch.platform.refuseInitialize = true;
  EXPECT_FALSE(launch.Start());
  EXPECT_FALSE(launch.session.Active());
  // Without a started session, Set reports failure and Finish does nothing, and neither calls the
  // platform. Callers may therefore use both without asking Active first.
  EXPECT_FALSE(launch.session.Set("cmi.core.exit", "suspend"));
  launch.session.Finish(1.0, "suspend");
  // The session also asks for the error code and its text, as the message below shows; those two
  // questions are not logged.
  EXPECT_EQ(launch.platform.log, std::vector<std::string>{"LMSInitialize"});
  // The wording differs from that for a refused value: here nothing at all reaches the platform,
  // so the pupil is told where the history stays.
  EXPECT_EQ(launch.messages.str(),
            "kvadrum2: Lernplattform: LMSInitialize abgelehnt, Fehler 101 (General Exception); "
            "es wird nur in diesem Browser aufgezeichnet / the learning platform refused to "
            "begin, the history stays in this browser\n");
}

}  // namespace
}  // namespace kv
