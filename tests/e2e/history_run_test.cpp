// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The history through the real program: a headless run with --history leaves the
// exercise and every judged line in the file; a run killed in the middle of a
// sheet keeps every finished line and the next start marks the exercise cut
// short; a file that cannot be written leaves the trainer running with one message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "command_line/command_line.h"
#include "exercise/level_mix.h"
#include "exercise/random.h"
#include "exercise/worksheet.h"
#include "store/history_reader.h"
#include "support/core/term_notation.h"
#include "support/files/temp_dir.h"
#include "support/machine/program_run.h"

namespace kv {
namespace {

using test::KeysFor;
using test::ProgramRun;
using test::RunHeadless;
using test::Term;

// Goes both to the local generator in FirstSheet and to the program through --seed, so the two
// make the same tasks. The typed answers and the expected tasks below are written for this seed;
// another value needs new ones.
constexpr uint64_t kSeed = 5;
const char* const kStartArea3 = "wait 200 Enter wait 200 \"3\" wait 200 \"j\" wait 300 ";

// The first sheet the program sets in area 3 with kSeed: (j-w)², (f-k)², (w-x)², ...
ExerciseSheet FirstSheet() {
  // Seeding has to come before MakeSheet, and the area and line count have to match those of the
  // program, or the draws drift apart and the sheet no longer predicts the tasks on the screen.
  RandomGenerator random;
  random.Seed(kSeed);
  ExerciseSheet sheet;
  MakeSheet('3', kSheetLines, random, sheet);
  return sheet;
}

// Turns notation such as j^2-2jw+w^2 into key presses, hands the line in with Enter and lets 3500
// ms of script time pass before the next keys.
std::string Typed(const std::string& notation) {
  return KeysFor(Term(notation)) + " Enter wait 3500 ";
}

// Runs given the same path share seed, file and pupil, which is how a later start finds the
// exercise an earlier one left behind.
std::vector<std::string> Args(const std::filesystem::path& history) {
  return {"--seed=" + std::to_string(kSeed), "--history=" + history.string(), "--pupil=lea"};
}

// Counts newline characters, so text after the last newline is not counted and a message has to
// end in one to count as a line.
std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(HistoryRun, AHeadlessRunRecordsTheExerciseAndEveryAttempt) {
  const ExerciseSheet sheet = FirstSheet();
  // Checks the tasks the script relies on first, so that a changed generator fails here and not as
  // a puzzling verdict further down.
  ASSERT_EQ(SuperscriptText(sheet.lines[0].task), "(j-w)²");
  ASSERT_EQ(SuperscriptText(sheet.lines[2].task), "(w-x)²");
  const auto history = test::NewTestDir("history-run") / "h.sqlite3";
  const ProgramRun run = RunHeadless(
      std::string(kStartArea3) + Typed("j^2+w^2") + Typed("j^2-2jw+w^2") + Typed("-2fk+f^2+k^2") +
          "F1 wait 3500 " + Typed("w^2+2wx+x^2") + "Esc wait 300 \"j\" wait 500 shot results Esc",
      Args(history));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const HistoryContents read = ReadHistory(history, std::nullopt);
  ASSERT_EQ(read.exercises.size(), 1U) << read.problem;
  const StoredExercise& e = read.exercises[0];
  EXPECT_EQ(e.pupil, "lea");
  EXPECT_EQ(e.area, 3);
  EXPECT_TRUE(e.middleTermSecond);
  EXPECT_TRUE(e.soundOn);
  EXPECT_EQ(e.ending, ExerciseEnding::Aborted);
  // The solution shown by F1 counts as an attempt but not as accepted. Of the five attempts only
  // j²-2jw+w² is accepted, hence 1 of 5 and a share of 20 percent.
  EXPECT_EQ(e.tally.linesAttempted, 5);
  EXPECT_EQ(e.tally.linesAccepted, 1);
  // The share as the results screen shows it.
  EXPECT_EQ(e.tally.sharePercent, 20);
  const auto rows = test::Rows(run, "results");
  ASSERT_GT(rows.size(), 13U);
  EXPECT_EQ(rows[13], " Richtige Eingaben:     20 %");
  // The script waits 3500 ms after each of the five attempts, 17.5 s in all, so a tally above 10 s
  // shows that script time is what gets recorded.
  EXPECT_GT(e.tally.seconds, 10);

  struct Expected {
    int line;
    const char* task;
    const char* answer;
    LineVerdict verdict;
    Mistake mistake;
  };
  // In the order they were judged. A mistake is named only for NotAccepted: -2fk+f²+k² has the
  // right terms in the wrong order and so carries None. For SolutionShown the stored answer is the
  // solution the program filled in.
  const std::vector<Expected> attempts = {
      {1, "(j-w)²", "j²+w²", LineVerdict::NotAccepted, Mistake::MissingDoubleProduct},
      {1, "(j-w)²", "j²-2jw+w²", LineVerdict::Accepted, Mistake::None},
      {2, "(f-k)²", "-2fk+f²+k²", LineVerdict::NotOrdered, Mistake::None},
      {2, "(f-k)²", "f²-2fk+k²", LineVerdict::SolutionShown, Mistake::None},
      {3, "(w-x)²", "w²+2wx+x²", LineVerdict::NotAccepted, Mistake::DoubleProductSign},
  };
  ASSERT_EQ(e.attempts.size(), attempts.size());
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    SCOPED_TRACE(i);
    const StoredAttempt& a = e.attempts[i];
    EXPECT_EQ(a.sheet, 1);
    EXPECT_EQ(a.line, attempts[i].line);
    EXPECT_EQ(a.task, attempts[i].task);
    EXPECT_EQ(a.answer, attempts[i].answer);
    EXPECT_EQ(a.verdict, attempts[i].verdict);
    EXPECT_EQ(a.mistake, attempts[i].mistake);
    EXPECT_GE(a.tempoLevel, 1);
    EXPECT_GE(a.seconds, 0.0);
    // Holds only if the time is taken per attempt: by the fifth one the waits alone add up to 14
    // s, so a running total would fail.
    EXPECT_LT(a.seconds, 5.0);
  }
}

TEST(HistoryRun, WithoutHistoryAHeadlessRunRecordsNothing) {
  const auto dir = test::NewTestDir("history-none");
  // Where the default history would lie; the runs inherit it.
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  // Both variables point to the empty directory, so a default path built from either would show up
  // there. They stay set for the rest of this test process.
  setenv("HOME", dir.c_str(), 1);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--seed=5"},
        std::vector<std::string>{"--seed=5", "--no-history"}}) {
    const ProgramRun run = RunHeadless(std::string(kStartArea3) + Typed("j^2-2jw+w^2"), args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
  }
  // A line was judged in both runs, so even an empty history file or a new subdirectory would fail
  // this.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(HistoryRun, AKilledRunKeepsItsFinishedLinesAndIsMarkedCutShortAtTheNextStart) {
  const auto history = test::NewTestDir("history-kill") / "h.sqlite3";
  test::RunRequest request;
  request.args = Args(history);
  request.keysFromStdin = true;
  // Two lines judged, then the program waits for keys that never come.
  request.stdinText = std::string(kStartArea3) + Typed("j^2+w^2") + Typed("j^2-2jw+w^2") + "\n";
  // The waits in the script add up to 7900 ms, yet both lines must be stored when the signal
  // comes. The test therefore depends on headless waits passing faster than real time.
  request.signalAfterMs = 2500;
  request.signal = SIGKILL;
  const ProgramRun killed = test::RunProgram(request);
  // RunProgram reports a death by signal as 1000 plus the signal number, 1009 here, which keeps it
  // apart from an exit code the program chose itself.
  ASSERT_EQ(killed.exitCode, 1000 + SIGKILL);

  const HistoryContents before = ReadHistory(history, std::nullopt);
  ASSERT_EQ(before.exercises.size(), 1U) << before.problem;
  EXPECT_EQ(before.exercises[0].attempts.size(), 2U);
  // No ending is stored while an exercise is open; this is the state the next start has to
  // recognise.
  EXPECT_EQ(before.exercises[0].ending, std::nullopt);

  // Leaves at the title without starting an exercise, so the marking must happen at startup and
  // the file still holds one exercise afterwards.
  const ProgramRun next = RunHeadless("wait 100 Esc", Args(history));
  ASSERT_EQ(next.exitCode, 0) << next.err;
  const HistoryContents after = ReadHistory(history, std::nullopt);
  ASSERT_EQ(after.exercises.size(), 1U);
  EXPECT_EQ(after.exercises[0].ending, ExerciseEnding::CutShort);
  EXPECT_EQ(after.exercises[0].attempts.size(), 2U);
  // The killed run never reached its end, so these totals have to agree with the two attempts
  // already in the file: one wrong, one accepted.
  EXPECT_EQ(after.exercises[0].tally.linesAttempted, 2);
  EXPECT_EQ(after.exercises[0].tally.linesAccepted, 1);
}

TEST(HistoryRun, AnExerciseEndedByTheWindowOrASignalSaysSo) {
  const auto dir = test::NewTestDir("history-end");
  // The script runs out in the middle of the sheet: the window closes.
  const ProgramRun closed =
      RunHeadless(std::string(kStartArea3) + Typed("j^2-2jw+w^2"), Args(dir / "closed"));
  EXPECT_EQ(closed.exitCode, 0);
  test::RunRequest request;
  request.args = Args(dir / "signal");
  request.keysFromStdin = true;
  request.stdinText = std::string(kStartArea3) + Typed("j^2-2jw+w^2") + "\n";
  request.signalAfterMs = 2500;
  request.signal = SIGTERM;
  const ProgramRun signalled = test::RunProgram(request);
  // 128 plus the signal number, 143 for SIGTERM, is the program's own exit code: it handled the
  // signal and could still store the ending, unlike after SIGKILL.
  EXPECT_EQ(signalled.exitCode, 128 + SIGTERM);

  for (const auto& [file, ending] : {std::pair{dir / "closed", ExerciseEnding::WindowClosed},
                                     std::pair{dir / "signal", ExerciseEnding::Signal}}) {
    const HistoryContents read = ReadHistory(file, std::nullopt);
    ASSERT_EQ(read.exercises.size(), 1U) << file;
    EXPECT_EQ(read.exercises[0].ending, ending) << file;
    EXPECT_EQ(read.exercises[0].attempts.size(), 1U) << file;
  }
}

// The trainer runs as with no history at all and says why once.
void ExpectRunsWithOneMessage(const ProgramRun& run, const std::string& file) {
  // Shared by the tests with an unusable file. The message has to name that file, and a second
  // line on the error output, for instance one per judged line, fails the check.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Lines(run.err), 1U) << run.err;
  EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("die Übungen werden nicht aufgezeichnet / exercises are not recorded"),
            std::string::npos)
      << run.err;
}

TEST(HistoryRun, AFileOfRandomBytesLeavesTheTrainerRunningWithItsOneMessage) {
  const auto file = test::NewTestDir("history-bytes") / "h.sqlite3";
  std::string bytes;
  // The formula gives the same bytes on every run, starting 13, 151, so a failure can be repeated
  // and the content compared afterwards.
  for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // program opens the file.
  std::ofstream(file, std::ios::binary) << bytes;
  const ProgramRun run =
      RunHeadless(std::string(kStartArea3) + Typed("j^2+w^2") + Typed("j^2-2jw+w^2") +
                      "Esc wait 300 \"j\" wait 500 shot results Esc",
                  Args(file));
  ExpectRunsWithOneMessage(run, file.string());
  // The pupil's exercise went on as ever, to its results.
  const auto rows = test::Rows(run, "results");
  ASSERT_GT(rows.size(), 13U);
  EXPECT_EQ(rows[13], " Richtige Eingaben:     50 %");
  // A file the program cannot use as a history must be left untouched, not replaced by a new one.
  EXPECT_EQ(test::ReadFile(file.string()), bytes);
}

TEST(HistoryRun, AReadOnlyFileLeavesTheTrainerRunningWithItsOneMessage) {
  const auto dir = test::NewTestDir("history-readonly");
  const auto file = dir / "h.sqlite3";
  // A normal run first makes a valid history, so the second run can fail only because of the
  // permissions and not because of the content.
  ASSERT_EQ(RunHeadless(std::string(kStartArea3) + Typed("j^2-2jw+w^2"), Args(file)).exitCode, 0);
  const std::string before = test::ReadFile(file.string());
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  test::RunRequest request;
  request.args = Args(file);
  request.keys = std::string(kStartArea3) + Typed("j^2-2jw+w^2");
  if (geteuid() == 0) {
    // Root may write any file: the run is made as nobody, for whom it is read-only.
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "root, and no setpriv to drop it";
    request.prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    // With the prefix in place the headless option and the key script are passed by hand, ahead of
    // the other arguments. The script goes through a file that user 65534 must be able to read.
    request.headless = false;
    std::ofstream(dir / "keys.txt") << request.keys;
    request.args.insert(request.args.begin(),
                        {"--headless", "--keys=" + (dir / "keys.txt").string()});
  }
  const ProgramRun run = test::RunProgram(request);
  ExpectRunsWithOneMessage(run, file.string());
  EXPECT_EQ(test::ReadFile(file.string()), before);
}

TEST(HistoryRun, ABadPupilNameIsRefused) {
  // One character above the limit of 64, a terminal control sequence inside the name, and bytes
  // that are not valid UTF-8.
  for (const std::string& name :
       {std::string(65, 'x'), std::string("a\x1b[2Jb"), std::string("\xff\xfe")}) {
    const ProgramRun run = RunHeadless("wait 100 Esc", {"--pupil=" + name});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--pupil: ein Name aus 1 bis 64 Zeichen"), std::string::npos) << run.err;
    // An empty trace shows that the name is refused before the program proper starts.
    EXPECT_TRUE(run.trace.empty());
  }
}

TEST(HistoryCommandLine, TakesTheHistoryOptionsAndRefusesWhatDoesNotFit) {
  CommandLine line;
  std::string error;
  // Two history files are accepted here because --report is present; the second refused case below
  // gives the same pair without it.
  ASSERT_TRUE(ParseCommandLine({"--report", "--history=a", "--history=b", "--pupil=Zoë",
                                "--output=r.html", "--export=e.csv"},
                               line, error))
      << error;
  EXPECT_TRUE(line.report);
  EXPECT_EQ(line.historyPaths, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(line.pupil, "Zoë");
  EXPECT_EQ(line.output, "r.html");
  EXPECT_EQ(line.exportPath, "e.csv");

  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> refused = {
      {{"--no-history", "--history=x"},
       "--no-history: nicht zusammen mit --history / not with --history"},
      {{"--history=a", "--history=b"},
       "--history: mehrere Dateien nur mit --report oder --export / several files only with "
       "--report or --export"},
      {{"--output=r.html"},
       "--output: nur mit --report oder --worksheet / only with --report or --worksheet"},
      {{"--pupil="}, "--pupil: braucht einen Wert (--pupil=...) / needs a value (--pupil=...)"},
      {{"--report=yes"}, "--report: erwartet keinen Wert / takes no value"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.args.front());
    // A fresh object for each case keeps options from an earlier one, such as collected history
    // paths, out of the next. The error string is shared, so each refusal has to overwrite it.
    CommandLine refusedLine;
    EXPECT_FALSE(ParseCommandLine(c.args, refusedLine, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace kv
