// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "store/sqlite_recorder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include "record/pupil_name.h"
#include "report/local_time.h"
#include "store/history_file.h"
#include "store/private_files.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// Turns the events of an exercise into queued writes and commits each in a transaction of its own,
// oldest first. BeginExercise, RecordAttempt and EndExercise hand a Write to Hold; WriteHeld gives
// the front of held_ to WriteOne and drops it only once it is committed. A lock leaves the queue
// standing until nextTry_, while any other error closes db_ and empties it. exercise_, set when a
// Begin is committed, ties the later writes to their row, so the order must not change.
std::string HostName() {
  std::array<char, 256> name{};
  // One byte is kept out of the length, so the zero-filled array still ends in a zero when a long
  // name is cut off.
  if (gethostname(name.data(), name.size() - 1) != 0) return "?";
  return name.data();
}

bool ProcessAlive(int64_t pid) {
  // kill takes 0 and negative numbers as process groups, so they are sorted out here; a NULL pid
  // reads as 0. Our own number counts as left by an earlier process, as the marking runs before
  // this recorder writes its first row.
  if (pid <= 0 || pid == getpid()) return false;
  // Signal 0 sends nothing and only tests for the process; EPERM means that it exists but belongs
  // to another user.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

constexpr std::string_view kFallbackPupil = "Schüler";

}  // namespace

SqliteRecorder::SqliteRecorder(Database db, std::string pupil, WallClock now,
                               std::ostream& messages, std::chrono::milliseconds finalWriteLimit)
    : db_(std::move(db)),
      pupil_(std::move(pupil)),
      now_(std::move(now)),
      messages_(messages),
      finalWriteLimit_(finalWriteLimit) {}

SqliteRecorder::~SqliteRecorder() {
  const auto deadline = std::chrono::steady_clock::now() + finalWriteLimit_;
  while (db_ && !held_.empty() && std::chrono::steady_clock::now() < deadline) {
    // The sleep ends at the deadline at the latest, so one last try is made there even when the
    // next one was due later.
    std::this_thread::sleep_until(std::min(nextTry_, deadline));
    WriteHeld();
  }
  if (!db_ || held_.empty()) return;
  // A held Begin or End is no line of the pupil's, so only attempts are counted.
  const auto lines = std::count_if(held_.begin(), held_.end(),
                                   [](const Write& w) { return w.kind == Write::Kind::Attempt; });
  const std::string count = std::to_string(lines);
  messages_ << "kvadrum2: "
            << Bilingual{"Verlauf gesperrt, " + count + " Zeile(n) nicht aufgezeichnet",
                         "history locked, " + count + " line(s) not recorded"}
            << '\n';
  messages_.flush();
}

void SqliteRecorder::Fail(int resultCode) {
  if (!db_) return;
  messages_ << "kvadrum2: "
            << Bilingual{"Verlauf: Schreiben fehlgeschlagen (" + Joined(FailureWords(resultCode)) +
                             "), es wird nichts mehr aufgezeichnet",
                         "history: writing failed, nothing more is recorded"}
            << '\n';
  messages_.flush();
  // Without db_ the later calls do nothing, which keeps the message to one. Clearing held_ also
  // destroys the Write that WriteOne was given, so WriteOne must not touch it after Fail.
  db_.reset();
  held_.clear();
  exercise_ = 0;
}

void SqliteRecorder::Hold(Write write) {
  if (!db_) return;
  held_.push_back(std::move(write));
  // While a back-off runs, the write only joins the queue, and the exercise does not wait for the
  // locked file at every line.
  if (std::chrono::steady_clock::now() >= nextTry_) WriteHeld();
}

void SqliteRecorder::WriteHeld() {
  while (db_ && !held_.empty()) {
    switch (WriteOne(held_.front())) {
      case Outcome::Written:
        held_.pop_front();
        // The next lock starts again with the shortest wait.
        backOff_ = std::chrono::milliseconds{0};
        break;
      case Outcome::Locked:
        // The waits run 250, 500, 1000, 2000 and then 4000 ms: doubling the initial 0 gives 0,
        // which the lower bound lifts to 250.
        backOff_ = std::clamp(backOff_ * 2, std::chrono::milliseconds{250},
                              std::chrono::milliseconds{4000});
        nextTry_ = std::chrono::steady_clock::now() + backOff_;
        return;
      case Outcome::Failed:
        // Nothing is popped here, because Fail has already emptied the queue.
        return;
    }
  }
}

SqliteRecorder::Outcome SqliteRecorder::WriteOne(const Write& write) {
  sqlite3* db = db_.get();
  // IMMEDIATE takes the write lock at once, so another writer's lock usually shows before any row
  // is touched, and the whole write can be tried again later.
  bool written = Execute(db, "BEGIN IMMEDIATE");
  if (written) {
    switch (write.kind) {
      case Write::Kind::Begin:
        written = WriteBegin(write);
        break;
      case Write::Kind::Attempt:
        written = WriteAttempt(write);
        break;
      case Write::Kind::End:
        written = WriteEnd(write);
        break;
    }
    written = written && Execute(db, "COMMIT");
  }
  if (written) {
    // The row number is taken only after the COMMIT, so exercise_ does not name a row that was
    // rolled back.
    if (write.kind == Write::Kind::Begin) exercise_ = sqlite3_last_insert_rowid(db);
    return Outcome::Written;
  }
  // The failure is taken before the rollback, whose own answer would hide it.
  const int failure = sqlite3_extended_errcode(db);
  // Autocommit is on when BEGIN failed or SQLite has already rolled back by itself; there is then
  // no transaction to undo.
  if (!sqlite3_get_autocommit(db)) Execute(db, "ROLLBACK");
  // The low byte of an extended code is its primary code: 517 (SQLITE_BUSY_SNAPSHOT) gives 5,
  // SQLITE_BUSY.
  const int primary = failure & 0xFF;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return Outcome::Locked;
  Fail(failure);
  return Outcome::Failed;
}

bool SqliteRecorder::WriteBegin(const Write& write) {
  Statement insert(db_.get(),
                   "INSERT INTO exercise (pupil, started, area, middle_term_second, sound, "
                   "tempo_level, host, pid) VALUES (?, ?, ?, ?, ?, 1, ?, ?)");
  // The level is a digit character, so '3' is stored as 3.
  insert.Bind(1, pupil_)
      .Bind(2, write.started)
      .Bind(3, int64_t{write.settings.level - '0'})
      .Bind(4, int64_t{write.settings.middleTermSecond ? 1 : 0})
      .Bind(5, int64_t{write.settings.soundOn ? 1 : 0})
      .Bind(6, HostName())
      .Bind(7, int64_t{getpid()});
  return insert.Run();
}

bool SqliteRecorder::UpdateTally(const ExerciseTally& tally) {
  Statement update(db_.get(),
                   "UPDATE exercise SET seconds = ?, tempo_level = ?, lines_attempted = ?, "
                   "lines_accepted = ?, share_percent = ? WHERE id = ?");
  // The int64_t braces choose the overload: a plain int would fit int64_t and double equally well
  // and not compile. The values are totals and replace the old ones.
  update.Bind(1, int64_t{tally.seconds})
      .Bind(2, int64_t{tally.tempoLevel})
      .Bind(3, int64_t{tally.linesAttempted})
      .Bind(4, int64_t{tally.linesAccepted})
      .Bind(5, int64_t{tally.sharePercent})
      .Bind(6, exercise_);
  return update.Run();
}

bool SqliteRecorder::WriteAttempt(const Write& write) {
  const LineAttempt& attempt = write.attempt;
  Statement insert(db_.get(),
                   "INSERT INTO attempt (exercise_id, sheet, line, task, answer, verdict, "
                   "seconds, tempo_level, mistake) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.Bind(1, exercise_)
      .Bind(2, int64_t{attempt.sheet})
      .Bind(3, int64_t{attempt.line})
      .Bind(4, attempt.task)
      .Bind(5, attempt.answer)
      .Bind(6, Verdicts().Code(attempt.verdict))
      .Bind(7, attempt.seconds)
      .Bind(8, int64_t{attempt.tempoLevel});
  if (attempt.mistake == Mistake::None) {
    insert.BindNull(9);
  } else {
    insert.Bind(9, MistakesCode(attempt.mistake, attempt.secondMistake));
  }
  // Both changes lie in WriteOne's transaction, so the totals are never committed without their
  // attempt.
  return insert.Run() && UpdateTally(write.tally);
}

bool SqliteRecorder::WriteEnd(const Write& write) {
  Statement end(db_.get(), "UPDATE exercise SET ended = ? WHERE id = ?");
  // `ended` stays NULL until this write; MarkCutShortExercises knows an unfinished exercise by
  // that.
  end.Bind(1, Endings().Code(write.ending)).Bind(2, exercise_);
  return UpdateTally(write.tally) && end.Run();
}

void SqliteRecorder::BeginExercise(const ExerciseSettings& settings) {
  // Once recording has failed, open_ stays false and the attempts of the exercise are dropped at
  // the door.
  open_ = db_ != nullptr;
  Write write;
  write.kind = Write::Kind::Begin;
  // The clock is read now and not when the row is written, so a lock does not shift the start.
  write.started = LocalIsoTime(now_());
  write.settings = settings;
  Hold(std::move(write));
}

void SqliteRecorder::RecordAttempt(const LineAttempt& attempt, const ExerciseTally& tally) {
  if (!open_) return;
  Write write;
  write.kind = Write::Kind::Attempt;
  write.attempt = attempt;
  write.tally = tally;
  Hold(std::move(write));
}

void SqliteRecorder::EndExercise(const ExerciseTally& tally, ExerciseEnding ending) {
  if (!open_) return;
  open_ = false;
  Write write;
  write.kind = Write::Kind::End;
  write.tally = tally;
  write.ending = ending;
  Hold(std::move(write));
}

bool MarkCutShortExercises(sqlite3* db) {
  std::vector<int64_t> orphans;
  {
    // A process number means something only on its own computer, hence the host in the condition.
    // The block finalises this query before the write transaction begins.
    Statement open(db, "SELECT id, pid FROM exercise WHERE ended IS NULL AND host = ?");
    open.Bind(1, HostName());
    int result = open.Step();
    for (; result == SQLITE_ROW; result = open.Step()) {
      if (!ProcessAlive(open.Integer(1))) orphans.push_back(open.Integer(0));
    }
    if (result != SQLITE_DONE) return false;
  }
  // With nothing to mark, no write lock is asked for.
  if (orphans.empty()) return true;
  if (!Execute(db, "BEGIN IMMEDIATE")) return false;
  // `ended IS NULL` is tested again because another instance may have finished or marked the row
  // since it was read; an update that hits no row still succeeds.
  Statement mark(db, "UPDATE exercise SET ended = ? WHERE id = ? AND ended IS NULL");
  for (const int64_t id : orphans) {
    mark.Reset();
    mark.Bind(1, Endings().Code(ExerciseEnding::CutShort)).Bind(2, id);
    if (!mark.Run()) {
      Execute(db, "ROLLBACK");
      return false;
    }
  }
  return Execute(db, "COMMIT");
}

std::shared_ptr<ExerciseRecorder> OpenHistoryRecorder(const std::filesystem::path& path,
                                                      const std::string& pupil,
                                                      std::ostream& messages, WallClock now) {
  const std::filesystem::path file =
      path.empty() ? DefaultHistoryPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : path;
  // The program's own folder (an earlier version made it 0755) is closed to others;
  // a file given with --history keeps its folder as it is, and so does a folder
  // that cannot be changed.
  if (path.empty() && !file.empty()) MakeFolderPrivate(file.parent_path());
  OpenedHistory history = OpenHistoryForWriting(file);
  // The marking needs the open database and must come before the recorder's own rows. If it fails,
  // this run records nothing.
  if (history.problem.empty() && !MarkCutShortExercises(history.db.get())) {
    history.problem = file.string() + ": " + sqlite3_errmsg(history.db.get());
  }
  if (!history.problem.empty()) {
    messages << "kvadrum2: "
             << Bilingual{history.problem + "; die Übungen werden nicht aufgezeichnet",
                          "exercises are not recorded"}
             << '\n';
    messages.flush();
    return std::make_shared<NoHistory>();
  }
  return std::make_shared<SqliteRecorder>(
      std::move(history.db), pupil.empty() ? LoginName() : pupil, std::move(now), messages);
}

std::string LoginName() {
  std::string name;
  // USER is asked only when the account has no entry; an account name that is not valid goes
  // straight to the fallback.
  if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr) {
    name = entry->pw_name;
  } else if (const char* user = std::getenv("USER"); user != nullptr) {
    name = user;
  }
  return IsValidPupilName(name) ? name : std::string(kFallbackPupil);
}

}  // namespace kv
