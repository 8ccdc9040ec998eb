// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "store/history_reader.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <tuple>

#include "output/printable_text.h"
#include "store/history_file.h"
#include "store/sqlite_handle.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// Numbers as a history may hold them: what lies outside any sensible range
// (a tampered file) is taken as unknown, counted, and the first one kept.
class RangedReader {
 public:
  // The bounds are both included. The number comes out of the row as a double, so a stored 3.5 or
  // a huge value is noticed here and not quietly cut to an int; whatever fails goes through Note
  // and comes back as kUnknownNumber.
  int Whole(const Statement& row, int column, std::string_view name, int low, int high) {
    double value = 0;
    // The range is tested before the cast, because casting a double that an int can't hold is
    // undefined. With bounds 1 to 7, 2.5 passes the range but trunc gives 2, so it is refused.
    if (row.Number(column, value) && value >= low && value <= high && std::trunc(value) == value)
      return static_cast<int>(value);
    Note(row, column, name);
    return kUnknownNumber;
  }
  // Fractions are allowed here. The mark for unknown is NaN, so a sum that takes it in unchecked
  // becomes NaN too.
  double Seconds(const Statement& row, int column, std::string_view name) {
    double value = 0;
    if (row.Number(column, value) && value >= 0 && value <= kSecondsOfADay) return value;
    Note(row, column, name);
    return std::numeric_limits<double>::quiet_NaN();
  }
  [[nodiscard]] std::string Notice(const std::filesystem::path& path) const {
    if (count_ == 0) return {};
    const std::string n = std::to_string(count_);
    return PrintableText(path.string(), 200) + ": " +
           Joined(
               {n + " Wert(e) außerhalb jedes sinnvollen Bereichs, als ? gezeigt (zuerst " +
                    first_ + ")",
                n + " value(s) out of any sensible range, shown as ? (the first: " + first_ + ")"});
  }

 private:
  static constexpr double kSecondsOfADay = 86400;

  // Every call counts, but only the first one is put into words, so a file full of bad values
  // costs one string.
  void Note(const Statement& row, int column, std::string_view name) {
    if (count_++ > 0) return;
    double value = 0;
    std::string shown;
    if (row.Number(column, value)) {
      // "%.6g" needs at most 13 characters for a finite double (-1.79769e+308), so 32 are enough;
      // 1234567 is shown as 1.23457e+06.
      std::array<char, 32> text{};
      std::snprintf(text.data(), text.size(), "%.6g", value);
      shown = text.data();
    } else {
      shown = row.IsNull(column) ? "NULL" : "'" + PrintableText(row.Text(column), 40) + "'";
    }
    first_ = std::string(name) + " = " + shown;
  }

  std::size_t count_ = 0;
  std::string first_;
};

// Upper bound for sheet numbers and line counts; it has to stay within int for the cast in Whole.
constexpr int kMostLines = 10'000'000;

// The exercises in the order they were recorded, and beside them every line
// through the index on its exercise, the same order: two walks side by side,
// no sort of anything.
constexpr std::string_view kExercises =
    "SELECT id, pupil, started, seconds, area, middle_term_second, sound, tempo_level, "
    "lines_attempted, lines_accepted, share_percent, ended FROM exercise";
// Kept apart from the SELECT so that the pupil's WHERE can go in between. The ascending id is what
// StreamHistory's side-by-side walk relies on.
constexpr std::string_view kExerciseOrder = " ORDER BY id";
// INDEXED BY makes SQLite refuse the statement when the index is missing, where it would otherwise
// fall back to sorting the whole table.
constexpr std::string_view kLines =
    "SELECT exercise_id, sheet, line, task, answer, verdict, seconds, tempo_level, mistake "
    "FROM attempt INDEXED BY attempt_by_exercise ORDER BY exercise_id, id";

// Column numbers follow the list in kExercises; column 0, the id, is read by StreamHistory. The
// record is used again for the next exercise, so each field but the attempts must be set here on
// every path.
void ReadExercise(const Statement& row, RangedReader& ranged, StoredExercise& e) {
  row.TextInto(1, e.pupil);
  row.TextInto(2, e.started);
  e.tally.seconds = ranged.Whole(row, 3, "exercise.seconds", 0, 86400);
  e.area = ranged.Whole(row, 4, "exercise.area", 1, 7);
  e.middleTermSecond = row.Integer(5) != 0;
  e.soundOn = row.Integer(6) != 0;
  e.tally.tempoLevel = ranged.Whole(row, 7, "exercise.tempo_level", 1, 6);
  e.tally.linesAttempted = ranged.Whole(row, 8, "exercise.lines_attempted", 0, kMostLines);
  e.tally.linesAccepted = ranged.Whole(row, 9, "exercise.lines_accepted", 0, kMostLines);
  e.tally.sharePercent = ranged.Whole(row, 10, "exercise.share_percent", 0, 100);
  e.ending = row.IsNull(11) ? std::nullopt : Endings().FromCode(row.Text(11));
}

// `code` is only scratch space, lent by the caller so that its room is kept from line to line: it
// holds the verdict first, then the mistake.
void ReadAttempt(const Statement& row, RangedReader& ranged, std::string& code, StoredAttempt& a) {
  a.sheet = ranged.Whole(row, 1, "attempt.sheet", 1, kMostLines);
  a.line = ranged.Whole(row, 2, "attempt.line", 1, 5);
  row.TextInto(3, a.task);
  row.TextInto(4, a.answer);
  row.TextInto(5, code);
  // A verdict code that isn't known counts as not accepted.
  a.verdict = Verdicts().FromCode(code).value_or(LineVerdict::NotAccepted);
  a.seconds = ranged.Seconds(row, 6, "attempt.seconds");
  a.tempoLevel = ranged.Whole(row, 7, "attempt.tempo_level", 1, 6);
  // Reset first: the slot may still hold an earlier line's mistakes, and a NULL column sets
  // nothing below.
  a.mistake = Mistake::None;
  a.secondMistake = Mistake::None;
  if (!row.IsNull(8)) {
    row.TextInto(8, code);
    std::tie(a.mistake, a.secondMistake) = MistakesFromCode(code);
  }
}

std::string Unreadable(const std::filesystem::path& path, sqlite3* db) {
  return PrintableText(path.string(), 200) + ": " +
         Joined({"Verlauf nicht lesbar (" + std::string(sqlite3_errmsg(db)) + ")",
                 "history cannot be read"});
}

}  // namespace

// Merges two ascending walks. If the pupil has exercises 1 and 3 and the lines belong to 1, 1, 2,
// 3, then exercise 1 takes two lines, the line of 2 is skipped and 3 takes the last one.
HistoryRead StreamHistory(const std::filesystem::path& path,
                          const std::optional<std::string>& pupil, const ExerciseSink& sink) {
  HistoryRead read;
  OpenedHistory history = OpenHistoryForReading(path);
  if (!history.problem.empty()) {
    read.problem = std::move(history.problem);
    return read;
  }
  sqlite3* db = history.db.get();
  int64_t tables = 0;
  if (!QueryInteger(db, "SELECT count(*) FROM sqlite_master WHERE name = 'exercise'", tables)) {
    read.problem = Unreadable(path, db);
    return read;
  }
  if (tables == 0) return read;  // a history not yet begun

  // The name is bound as a parameter, never pasted into the SQL, so quotes in it do no harm.
  Statement exercises(db, std::string(kExercises) + (pupil ? " WHERE pupil = ?1" : "") +
                              std::string(kExerciseOrder));
  if (pupil) exercises.Bind(1, *pupil);
  Statement lines(db, kLines);
  RangedReader ranged;
  // One exercise read after the other into the same record, so that the room
  // of its lines' strings serves again.
  StoredExercise exercise;
  std::vector<StoredAttempt>& attempts = exercise.attempts;
  std::string code;
  // The lines walk stays one row ahead: `line` is the result for a row not yet used, which may
  // belong to a later exercise.
  int line = lines.Step();
  int result = exercises.Step();
  for (; result == SQLITE_ROW; result = exercises.Step()) {
    ReadExercise(exercises, ranged, exercise);
    const int64_t id = exercises.Integer(0);
    // Lines of exercises left out (another pupil's) or of none are passed by.
    while (line == SQLITE_ROW && lines.Integer(0) < id) line = lines.Step();
    std::size_t count = 0;
    // Slots left from the exercise before are overwritten and new ones added only when they run
    // out. After one with 5 lines, an exercise with 3 fills slots 0 to 2 and the resize below
    // drops the other two.
    for (; line == SQLITE_ROW && lines.Integer(0) == id; line = lines.Step(), ++count) {
      if (count == attempts.size()) attempts.emplace_back();
      ReadAttempt(lines, ranged, code, attempts[count]);
    }
    // Checked before the sink is called, so an exercise whose lines broke off halfway is not
    // handed over.
    if (line != SQLITE_ROW && line != SQLITE_DONE) break;
    attempts.resize(count);
    // The sink sees the shared record, which the next round overwrites; whoever wants to keep it
    // must copy it.
    sink(exercise);
  }
  // After the break above `result` is still SQLITE_ROW, so the failure shows only in `line`; both
  // have to be looked at.
  if ((result != SQLITE_ROW && result != SQLITE_DONE) ||
      (line != SQLITE_ROW && line != SQLITE_DONE)) {
    read.problem = Unreadable(path, db);
    return read;
  }
  read.notice = ranged.Notice(path);
  return read;
}

HistoryContents ReadHistory(const std::filesystem::path& path,
                            const std::optional<std::string>& pupil) {
  HistoryContents contents;
  HistoryRead read =
      StreamHistory(path, pupil, [&](const StoredExercise& e) { contents.exercises.push_back(e); });
  // All or nothing, unlike StreamHistory: exercises collected before a failure are thrown away.
  if (!read.problem.empty()) {
    contents.exercises.clear();
    contents.problem = std::move(read.problem);
    return contents;
  }
  contents.notice = std::move(read.notice);
  return contents;
}

}  // namespace kv
