// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The history file: what the recorder writes and the reader gets back, every line
// committed at once, unfinished exercises marked at the next start, two writers
// at once, and the faults that leave the trainer running without recording.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "record/pupil_name.h"
#include "store/history_file.h"
#include "store/history_reader.h"
#include "store/sqlite_recorder.h"
#include "support/core/judged_lines.h"
#include "support/files/file_text.h"
#include "support/files/temp_dir.h"
#include "support/history/exercise_head.h"

namespace kv {
namespace {

using test::NewTestDir;
using test::ReadFile;

// The leading 1 is the same for every line made here, so tests tell attempts apart by line,
// verdict and mistake. Answer and seconds come from the shared helper: the first test reads back
// 9a²+4b² and 5.25 for a line that was not accepted, so changing the helper's values breaks it.
LineAttempt Attempt(int line, LineVerdict verdict, Mistake mistake = Mistake::None) {
  return test::JudgedLine(1, line, verdict, mistake);
}

// Only the two line counts vary; the 40 is the same in every tally built here. The test that
// checks all figures of a finished exercise therefore writes out its own ExerciseTally.
ExerciseTally Tally(int attempted, int accepted) {
  return test::TallyAfter(40, attempted, accepted);
}

// Works on a connection of its own, as another program would, and closes it on return because
// Database owns the handle. sqlite3_open makes a missing file, which the fault cases rely on. An
// ASSERT failing in here returns from this helper only; the calling test is marked as failed but
// runs on.
void Sql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  Database db(raw);
  ASSERT_TRUE(Execute(db.get(), sql)) << sqlite3_errmsg(db.get());
}

TEST(HistoryStore, KeepsAnExerciseAndEveryAttemptAsRecorded) {
  // The folder "sub" is not made here: the recorder has to create it, and the empty messages
  // checked further down show that it did so without complaint.
  const auto file = NewTestDir("history") / "sub" / "history.sqlite3";
  std::ostringstream messages;
  // The clock is fixed, but the start time is stored with an offset from UTC that may differ
  // between machines. That is why the check on e.started looks at the shape of the text and not at
  // an exact value.
  auto recorder =
      OpenHistoryRecorder(file, "Jürgen", messages, [] { return std::time_t{1772434800}; });
  // Area, place of the middle term and sound, in that order: '4', false, true is read back below
  // as "area 4, middle term last, sound on".
  recorder->BeginExercise({'4', false, true});
  ASSERT_TRUE(recorder->ExerciseOpen());
  recorder->RecordAttempt(Attempt(1, LineVerdict::Accepted), Tally(1, 1));
  LineAttempt twoMistakes = Attempt(2, LineVerdict::NotAccepted, Mistake::MissingDoubleProduct);
  twoMistakes.secondMistake = Mistake::NegativeSquare;
  recorder->RecordAttempt(twoMistakes, Tally(2, 1));
  // Committed at once: another connection sees the line before the exercise ends.
  const HistoryContents during = ReadHistory(file, std::nullopt);
  // The reader opens the file while the recorder still has it open. An empty ending is how an
  // exercise that has not ended reads back.
  ASSERT_EQ(during.exercises.size(), 1U);
  EXPECT_EQ(during.exercises[0].attempts.size(), 2U);
  EXPECT_EQ(during.exercises[0].ending, std::nullopt);

  recorder->RecordAttempt(Attempt(2, LineVerdict::SolutionShown), Tally(3, 1));
  // The closing tally carries the final figures, and they are what is read back: 95 s, tempo 3, 1
  // of 3 lines, 33 %. None of the tallies passed along with the attempts may show through in the
  // finished exercise.
  recorder->EndExercise(ExerciseTally{95, 3, 3, 1, 33}, ExerciseEnding::Aborted);
  EXPECT_FALSE(recorder->ExerciseOpen());
  EXPECT_EQ(messages.str(), "");

  const HistoryContents read = ReadHistory(file, std::nullopt);
  ASSERT_EQ(read.problem, "");
  ASSERT_EQ(read.exercises.size(), 1U);
  const StoredExercise& e = read.exercises[0];
  EXPECT_EQ(
      test::ExerciseHead(e),
      "Jürgen, area 4, middle term last, sound on; 95 s, tempo 3, 1 of 3 lines, 33 %; ending aborted");
  EXPECT_TRUE(
      std::regex_match(e.started, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
      << e.started;
  ASSERT_EQ(e.attempts.size(), 3U);
  // The second attempt is the one with two mistakes, so it shows that both mistake fields are
  // stored separately and come back in the same order.
  EXPECT_EQ(e.attempts[1].answer, "9a²+4b²");
  EXPECT_EQ(e.attempts[1].verdict, LineVerdict::NotAccepted);
  EXPECT_EQ(e.attempts[1].mistake, Mistake::MissingDoubleProduct);
  EXPECT_EQ(e.attempts[1].secondMistake, Mistake::NegativeSquare);
  EXPECT_DOUBLE_EQ(e.attempts[1].seconds, 5.25);
  EXPECT_EQ(e.attempts[2].verdict, LineVerdict::SolutionShown);
  EXPECT_EQ(e.attempts[2].mistake, Mistake::None);

  int64_t version = 0;
  // The schema version is not part of HistoryContents, so it is asked of the file itself through a
  // connection opened for reading.
  const OpenedHistory opened = OpenHistoryForReading(file);
  ASSERT_TRUE(QueryInteger(opened.db.get(), "PRAGMA user_version", version));
  EXPECT_EQ(version, kHistorySchemaVersion);
  // The second argument filters by pupil: std::nullopt above returned every exercise, while a name
  // nobody recorded under gives an empty list.
  ASSERT_EQ(ReadHistory(file, std::string("niemand")).exercises.size(), 0U);
}

// Two exercises are left without an ending, and only the one whose process counts as gone may be
// closed by the next recorder. The pid column decides between them, so the test edits it by hand
// between the two starts.
TEST(HistoryStore, AnExerciseLeftOpenByAGoneInstanceIsMarkedCutShortAtTheNextStart) {
  const auto file = NewTestDir("history") / "history.sqlite3";
  std::ostringstream messages;
  {
    // The inner scope destroys this recorder before the next one opens. EndExercise is called for
    // neither exercise, so no ending is ever handed over for them.
    auto first = OpenHistoryRecorder(file, "lea", messages);
    first->BeginExercise({'3', true, true});
    first->RecordAttempt(Attempt(1, LineVerdict::Accepted), Tally(1, 1));
    first->BeginExercise({'5', true, true});
    first->RecordAttempt(Attempt(1, LineVerdict::Accepted), Tally(1, 1));
  }
  // The second exercise belongs to a process that still runs (init): left alone.
  Sql(file, "UPDATE exercise SET pid = 1 WHERE area = 5");
  auto next = OpenHistoryRecorder(file, "lea", messages);
  // The new recorder gets no exercise of its own: opening it must be enough to mark the old one,
  // and the count has to stay at two.
  const HistoryContents read = ReadHistory(file, std::nullopt);
  ASSERT_EQ(read.exercises.size(), 2U);
  EXPECT_EQ(read.exercises[0].ending, ExerciseEnding::CutShort);
  EXPECT_EQ(read.exercises[0].attempts.size(), 1U);
  // EndExercise never ran for this exercise, so the accepted line can only come from the tally
  // handed over with its attempt. A recorder that stored tallies only at the end would lose it
  // here.
  EXPECT_EQ(read.exercises[0].tally.linesAccepted, 1);
  EXPECT_EQ(read.exercises[1].ending, std::nullopt);
  EXPECT_EQ(messages.str(), "");
}

// The calls of both recorders alternate line by line, so each has to remember its own exercise.
// Filing an attempt under the newest exercise in the file would give one exercise all ten lines
// and the other none, instead of five each.
TEST(HistoryStore, TwoInstancesRecordIntoOneFile) {
  const auto file = NewTestDir("history") / "history.sqlite3";
  std::ostringstream messages;
  // Both recorders are opened before either exercise begins, so neither start finds an open
  // exercise that it might mark as cut short.
  auto a = OpenHistoryRecorder(file, "lea", messages);
  auto b = OpenHistoryRecorder(file, "lea", messages);
  a->BeginExercise({'1', true, true});
  b->BeginExercise({'2', true, true});
  for (int line = 1; line <= 5; ++line) {
    a->RecordAttempt(Attempt(line, LineVerdict::Accepted), Tally(line, line));
    b->RecordAttempt(Attempt(line, LineVerdict::NotAccepted, Mistake::Other), Tally(line, 0));
  }
  a->EndExercise(Tally(5, 5), ExerciseEnding::TopTempo);
  b->EndExercise(Tally(5, 0), ExerciseEnding::Aborted);
  const HistoryContents read = ReadHistory(file, std::nullopt);
  ASSERT_EQ(read.exercises.size(), 2U);
  EXPECT_EQ(read.exercises[0].attempts.size(), 5U);
  EXPECT_EQ(read.exercises[1].attempts.size(), 5U);
  EXPECT_EQ(messages.str(), "");
}

// Each fault leaves the trainer without a history, says so in one line in German
// and English, and leaves the file as it was.
TEST(HistoryStore, AFileThatCannotBeWrittenIsSaidOnceAndLeftUntouched) {
  // make prepares the fault inside a fresh folder and returns the path the recorder is then asked
  // to open; the path need not exist.
  struct Fault {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& dir)> make;
  };
  const std::vector<Fault> faults = {
      {"random bytes",
       [](const auto& dir) {
         // The bytes do not begin with the header of an SQLite database. The stream is a temporary
         // and closes at the end of this statement, so the content is on disk before the path is
         // returned.
         std::ofstream(dir / "h", std::ios::binary) << std::string(5000, '\x9c') << "KVADRUM";
         return dir / "h";
       }},
      {"newer schema",
       [](const auto& dir) {
         // The table has a name the history uses too, so the version is what gives this file away.
         // The case holds only while kHistorySchemaVersion stays below 99.
         Sql(dir / "h", "CREATE TABLE exercise (id INTEGER); PRAGMA user_version = 99;");
         return dir / "h";
       }},
      {"another database",
       [](const auto& dir) {
         // user_version is left at 0 here, the same as in a brand-new database. The version alone
         // cannot tell the two apart; the foreign table has to.
         Sql(dir / "h", "CREATE TABLE accounts (name TEXT)");
         return dir / "h";
       }},
      {"a folder in its place",
       [](const auto& dir) {
         std::filesystem::create_directory(dir / "h");
         return dir / "h";
       }},
      {"folder cannot be made",
       [](const auto& dir) {
         // A plain file stands where a folder is needed, so creating the folders below it fails
         // for any user. Taking away write permission would not stop a test run as root.
         std::ofstream(dir / "plain-file") << "x";
         return dir / "plain-file" / "kvadrum2" / "history.sqlite3";
       }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    const auto file = fault.make(NewTestDir("fault"));
    // For the last two faults there is no regular file to read; the comparison at the end then
    // only needs ReadFile to answer the same both times.
    const std::string before = ReadFile(file.string());
    std::ostringstream messages;
    // Even when opening fails the caller gets a recorder it can use: the whole life of an exercise
    // runs on it without a null check, and ExerciseOpen stays false.
    auto recorder = OpenHistoryRecorder(file, "lea", messages);
    recorder->BeginExercise({'1', true, true});
    recorder->RecordAttempt(Attempt(1, LineVerdict::Accepted), Tally(1, 1));
    recorder->EndExercise(Tally(1, 1), ExerciseEnding::Aborted);
    EXPECT_FALSE(recorder->ExerciseOpen());
    const std::string said = messages.str();
    // Counting line ends after all the calls shows that the message is given once, and not again
    // for each call that records nothing.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("nicht aufgezeichnet / exercises are not recorded"), std::string::npos)
        << said;
    EXPECT_EQ(ReadFile(file.string()), before);
    // SQLite would put its write-ahead log beside the database under this name, so its absence
    // shows that nothing was begun next to a file that is left alone.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
  }
}

TEST(HistoryStore, AFullDiskIsSaidOnceAndTheRecorderGoesQuiet) {
  const auto file = NewTestDir("history") / "history.sqlite3";
  // The test opens the history itself because the page limit set below belongs to the connection
  // and is not stored in the file. The same connection must then be moved into the recorder, or
  // the limit would have no effect.
  OpenedHistory history = OpenHistoryForWriting(file);
  ASSERT_EQ(history.problem, "");
  int64_t pages = 0;
  ASSERT_TRUE(QueryInteger(history.db.get(), "PRAGMA page_count", pages));
  // The file may not grow by more than a few pages: as if the disk were full.
  ASSERT_TRUE(Execute(history.db.get(), "PRAGMA max_page_count = " + std::to_string(pages + 2)));
  std::ostringstream messages;
  SqliteRecorder recorder(
      std::move(history.db), "lea", [] { return std::time(nullptr); }, messages);
  recorder.BeginExercise({'4', true, true});
  LineAttempt big = Attempt(1, LineVerdict::Accepted);
  // With SQLite's default page of 4,096 bytes, two extra pages give 8,192 bytes, while 50 answers
  // of 3,000 bytes need 150,000. Writing therefore fails early in the loop and most of the calls
  // meet a recorder that has already failed.
  big.answer = std::string(3000, 'a');
  for (int i = 0; i < 50; ++i) recorder.RecordAttempt(big, Tally(i + 1, i + 1));
  recorder.EndExercise(Tally(50, 50), ExerciseEnding::Aborted);
  const std::string said = messages.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("Schreiben fehlgeschlagen (Datenträger voll / disk full)"), std::string::npos)
      << said;
  // What was written before stays readable.
  EXPECT_EQ(ReadHistory(file, std::nullopt).problem, "");
}

// Another program holds the file locked while lines are judged: they wait in
// memory and are written, in order, when it lets go; the exercise ends as it
// ended, and nothing is said.
TEST(HistoryStore, ALockHeldForSecondsLosesNoLine) {
  const auto file = NewTestDir("history") / "history.sqlite3";
  std::ostringstream messages;
  // The recorder is opened before the lock is taken, since a file that is locked at the start is
  // refused with a message.
  auto recorder = OpenHistoryRecorder(file, "lea", messages);
  ASSERT_EQ(messages.str(), "");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  Database other(raw);
  // EXCLUSIVE takes the write lock at once; a plain BEGIN would wait for the first write and leave
  // the recorder free until then.
  ASSERT_TRUE(Execute(other.get(), "BEGIN EXCLUSIVE"));
  // The thread uses other by reference, so it must be joined before other goes out of scope. No
  // ASSERT stands between here and join(): it would return from the test with the thread still
  // joinable, which ends the whole process.
  std::thread holder([&other] {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    Execute(other.get(), "COMMIT");
  });
  recorder->BeginExercise({'4', true, true});
  // The pauses add up to 0.9 s against a lock of 3 s, so lines are judged while the file cannot be
  // written.
  for (int line = 1; line <= 3; ++line) {
    recorder->RecordAttempt(Attempt(line, LineVerdict::Accepted), Tally(line, line));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // The ending may have to wait as well, and must reach the file after the lines that were judged
  // before it.
  recorder->EndExercise(Tally(3, 3), ExerciseEnding::Aborted);
  holder.join();
  // Destroying the recorder is its last chance to write what still waits in memory. It has to come
  // before the file is read, or the counts below could miss lines.
  recorder.reset();
  EXPECT_EQ(messages.str(), "");
  const HistoryContents read = ReadHistory(file, std::nullopt);
  ASSERT_EQ(read.exercises.size(), 1U) << read.problem;
  EXPECT_EQ(read.exercises[0].attempts.size(), 3U);
  EXPECT_EQ(read.exercises[0].ending, ExerciseEnding::Aborted);
  EXPECT_EQ(read.exercises[0].tally.linesAttempted, 3);
}

// A lock that outlasts the trainer: what is lost is said once, at the end.
TEST(HistoryStore, LinesStillLockedAtTheEndAreSaidOnce) {
  const auto file = NewTestDir("history") / "history.sqlite3";
  // Opened before the lock, so that the start succeeds and only the later writes are held up.
  OpenedHistory history = OpenHistoryForWriting(file);
  ASSERT_EQ(history.problem, "");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  Database other(raw);
  ASSERT_TRUE(Execute(other.get(), "BEGIN EXCLUSIVE"));
  std::ostringstream messages;
  {
    // The inner scope makes the destructor run while other, declared outside it, still holds the
    // lock. The loss is reported there, so messages is declared before the scope and read after
    // it.
    SqliteRecorder recorder(
        std::move(history.db), "lea", [] { return std::time(nullptr); }, messages,
        std::chrono::milliseconds(500));
    recorder.BeginExercise({'4', true, true});
    recorder.RecordAttempt(Attempt(1, LineVerdict::Accepted), Tally(1, 1));
    recorder.RecordAttempt(Attempt(2, LineVerdict::Accepted), Tally(2, 2));
    recorder.EndExercise(Tally(2, 2), ExerciseEnding::Aborted);
    EXPECT_EQ(messages.str(), "") << "nothing is said while the trainer runs";
  }
  // Only the two judged lines are counted; the beginning and the end of the exercise, which could
  // not be written either, do not add to the number.
  EXPECT_EQ(messages.str(),
            "kvadrum2: Verlauf gesperrt, 2 Zeile(n) nicht aufgezeichnet / history locked, 2 "
            "line(s) not recorded\n");
}

// What stands in the way at the start is said as what it is.
TEST(HistoryStore, AFileThatCannotBeOpenedIsSaidAsWhatItIs) {
  const auto dir = NewTestDir("history");
  {
    const auto file = dir / "locked.sqlite3";
    std::ostringstream ignored;
    // This recorder is destroyed at once and only leaves a valid history behind, so that the lock
    // is the one thing in the way at the second start.
    OpenHistoryRecorder(file, "lea", ignored);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    Database other(raw);
    ASSERT_TRUE(Execute(other.get(), "BEGIN EXCLUSIVE"));
    std::ostringstream messages;
    OpenHistoryRecorder(file, "lea", messages);
    EXPECT_NE(messages.str().find("locked by another program"), std::string::npos)
        << messages.str();
  }
  // A character device: refused before SQLite would make its journal beside it.
  const auto device = dir / "device";
  // Making a device needs privileges that an ordinary user lacks. mknod then fails and this part
  // is skipped without failing the test.
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0) {
    std::ostringstream messages;
    auto recorder = OpenHistoryRecorder(device, "lea", messages);
    recorder->BeginExercise({'1', true, true});
    EXPECT_NE(messages.str().find("not a file (a device, FIFO or folder)"), std::string::npos)
        << messages.str();
    EXPECT_FALSE(std::filesystem::exists(device.string() + "-journal"));
    EXPECT_FALSE(std::filesystem::exists(device.string() + "-wal"));
  }
  // A path with an escape sequence is shown as the options are.
  std::ostringstream messages;
  std::ofstream(dir / "plain\x1B[2J") << "x";
  // The plain file stands where the path needs a folder, so opening fails and the message has to
  // quote the path. A raw ESC [2J would clear the terminal it is printed on; the four visible
  // characters \x1B are expected in place of the escape byte.
  OpenHistoryRecorder(dir / "plain\x1B[2J" / "h", "lea", messages);
  EXPECT_EQ(messages.str().find('\x1B'), std::string::npos) << messages.str();
  EXPECT_NE(messages.str().find("plain\\x1B[2J"), std::string::npos) << messages.str();
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. A
// path that is not there gives 0, so a missing file fails the comparison with 0600 or 0700 instead
// of passing unnoticed.
mode_t Mode(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(HistoryStore, TheHistoryIsOpenToItsOwnerOnly) {
  struct Case {
    const char* name;
    bool defaultPlace;     // through XDG_DATA_HOME, not --history
    const char* existing;  // a folder there before, below the test's folder
    mode_t existingMode;
    const char* file;  // the history file, below the test's folder
    // Read only when existing is set. The two cases differ here: the program's own folder goes
    // from 0755 to 0700, while the shared one keeps 0775.
    mode_t existingModeAfter;
  };
  const std::vector<Case> cases = {
      {"default place, nothing there yet", true, nullptr, 0, "data/kvadrum2/history.sqlite3", 0},
      {"default place made 0755 by an earlier version", true, "data/kvadrum2", 0755,
       "data/kvadrum2/history.sqlite3", 0700},
      {"--history in a folder shared on purpose", false, "class", 0775, "class/lea.sqlite3", 0775},
      {"--history in folders not there yet", false, nullptr, 0, "new/place/h.sqlite3", 0},
  };
  // Under this mask ordinary new files get 0644 and new folders 0755, so the 0600 and 0700
  // expected below must come from the history code. A stricter mask on the tester's machine would
  // hide a missing restriction.
  const mode_t oldMask = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = NewTestDir("private");
    if (c.existing != nullptr) {
      std::filesystem::create_directories(dir / c.existing);
      // create_directories goes by the umask and would give 0755, so the wanted mode, such as
      // 0775, is set explicitly.
      ASSERT_EQ(::chmod((dir / c.existing).c_str(), c.existingMode), 0);
    }
    const auto file = dir / c.file;
    ASSERT_EQ(::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1), 0);
    std::ostringstream messages;
    // An empty path stands for the default place, which is found through the XDG_DATA_HOME just
    // set; with a path given, that variable must not matter.
    auto recorder =
        OpenHistoryRecorder(c.defaultPlace ? std::filesystem::path() : file, "lea", messages);
    recorder->BeginExercise({'1', true, true});
    recorder->RecordAttempt(Attempt(1, LineVerdict::Accepted), Tally(1, 1));
    EXPECT_EQ(messages.str(), "");
    EXPECT_EQ(Mode(file), 0600u);
    // Checked while the recorder is open, because SQLite normally deletes the write-ahead log when
    // the last connection closes.
    EXPECT_EQ(Mode(file.string() + "-wal"), 0600u);
    // Every folder the history made is the owner's alone; one already there keeps
    // its mode unless it is the program's own.
    for (auto folder = file.parent_path(); folder != dir; folder = folder.parent_path()) {
      SCOPED_TRACE(folder.string());
      // The walk goes from the file's folder upwards and ends at the folder that was there before.
      // In the 0755 case it stops at data/kvadrum2: the "data" above it was made by the test, so
      // its mode says nothing about the history code.
      if (c.existing != nullptr && folder == dir / c.existing) {
        EXPECT_EQ(Mode(folder), c.existingModeAfter);
        break;
      }
      EXPECT_EQ(Mode(folder), 0700u);
    }
    recorder->EndExercise(Tally(1, 1), ExerciseEnding::Aborted);
  }
  ::umask(oldMask);
  ::unsetenv("XDG_DATA_HOME");
}

TEST(HistoryStore, TheDefaultPlaceFollowsXdgDataHome) {
  EXPECT_EQ(DefaultHistoryPath("/x/data", "/home/lea"), "/x/data/kvadrum2/history.sqlite3");
  EXPECT_EQ(DefaultHistoryPath("", "/home/lea"), "/home/lea/.local/share/kvadrum2/history.sqlite3");
  EXPECT_EQ(DefaultHistoryPath(nullptr, "/home/lea"),
            "/home/lea/.local/share/kvadrum2/history.sqlite3");
  // A relative value is treated like an unset or empty one, so the history does not depend on the
  // folder the trainer is started from.
  EXPECT_EQ(DefaultHistoryPath("relative", "/home/lea"),
            "/home/lea/.local/share/kvadrum2/history.sqlite3");
  // With neither variable there is no default place, and the empty path says so.
  EXPECT_EQ(DefaultHistoryPath(nullptr, nullptr), "");
}

TEST(PupilName, AnyUtf8UpTo64CharactersWithoutControlCharacters) {
  struct Case {
    std::string name;
    bool valid;
  };
  // Length is counted in characters, so the four bytes of the last case are one character. Markup
  // passes, because only length, well-formed UTF-8 and control characters decide. Bytes that are
  // not valid UTF-8 make the whole name invalid; nothing is repaired.
  const std::vector<Case> cases = {
      {"lea", true},
      {"Jürgen Groß", true},
      {"<script>alert(1)</script>", true},
      {std::string(64, 'x'), true},
      {"ä" + std::string(63, 'x'), true},  // 64 characters, 65 bytes
      {std::string(65, 'x'), false},
      {"", false},
      {"a\nb", false},
      {"a\x1b[2J", false},
      {"\xc3", false},          // cut short
      {"\xc0\xaf", false},      // overlong
      {"\xed\xa0\x80", false},  // a surrogate
      {"\xc2\x85", false},      // a C1 control character
      {"\xf0\x9f\x98\x80", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidPupilName(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace kv
