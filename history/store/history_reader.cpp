#include "store/history_reader.h"

#include "store/history_file.h"
#include "store/sqlite_handle.h"

namespace kv {
namespace {

// The exercise's columns first, then those of one of its lines (all null for an
// exercise without a line), the lines of one exercise one after the other.
constexpr std::string_view kExercisesWithLines =
    "SELECT e.id, e.pupil, e.started, e.seconds, e.area, e.middle_term_second, e.sound, "
    "e.tempo_level, e.lines_attempted, e.lines_accepted, e.share_percent, e.ended, "
    "a.id, a.sheet, a.line, a.task, a.answer, a.verdict, a.seconds, a.tempo_level, a.mistake "
    "FROM exercise e LEFT JOIN attempt a ON a.exercise_id = e.id";
constexpr std::string_view kOrder = " ORDER BY e.started, e.id, a.id";
constexpr int kFirstLineColumn = 12;

void ReadExercise(const Statement& row, StoredExercise& e) {
  e.pupil = row.Text(1);
  e.started = row.Text(2);
  e.tally.seconds = static_cast<int>(row.Integer(3));
  e.area = static_cast<int>(row.Integer(4));
  e.middleTermSecond = row.Integer(5) != 0;
  e.soundOn = row.Integer(6) != 0;
  e.tally.tempoLevel = static_cast<int>(row.Integer(7));
  e.tally.linesAttempted = static_cast<int>(row.Integer(8));
  e.tally.linesAccepted = static_cast<int>(row.Integer(9));
  e.tally.sharePercent = static_cast<int>(row.Integer(10));
  e.ending = row.IsNull(11) ? std::nullopt : EndingFromCode(row.Text(11));
  e.attempts.clear();
}

StoredAttempt AttemptFrom(const Statement& row) {
  constexpr int c = kFirstLineColumn;
  StoredAttempt a;
  a.sheet = static_cast<int>(row.Integer(c + 1));
  a.line = static_cast<int>(row.Integer(c + 2));
  a.task = row.Text(c + 3);
  a.answer = row.Text(c + 4);
  a.verdict = VerdictFromCode(row.Text(c + 5)).value_or(LineVerdict::NotAccepted);
  a.seconds = row.Real(c + 6);
  a.tempoLevel = static_cast<int>(row.Integer(c + 7));
  if (!row.IsNull(c + 8)) a.mistake = MistakeFromCode(row.Text(c + 8)).value_or(Mistake::Other);
  return a;
}

std::string Unreadable(const std::filesystem::path& path, sqlite3* db) {
  return path.string() + ": Verlauf nicht lesbar (" + sqlite3_errmsg(db) +
         ") / history cannot be read";
}

}  // namespace

std::optional<std::string> StreamHistory(const std::filesystem::path& path,
                                         const std::optional<std::string>& pupil,
                                         const ExerciseSink& sink) {
  OpenedHistory history = OpenHistoryForReading(path);
  if (!history.problem.empty()) return std::move(history.problem);
  sqlite3* db = history.db.get();
  int64_t tables = 0;
  if (!QueryInteger(db, "SELECT count(*) FROM sqlite_master WHERE name = 'exercise'", tables)) {
    return Unreadable(path, db);
  }
  if (tables == 0) return std::nullopt;  // a history not yet begun

  Statement rows(db, std::string(kExercisesWithLines) + (pupil ? " WHERE e.pupil = ?1" : "") +
                         std::string(kOrder));
  if (pupil) rows.Bind(1, *pupil);
  StoredExercise exercise;
  int64_t current = 0;
  bool open = false;
  int result = rows.Step();
  for (; result == SQLITE_ROW; result = rows.Step()) {
    const int64_t id = rows.Integer(0);
    if (!open || id != current) {
      if (open) sink(exercise);
      ReadExercise(rows, exercise);
      current = id;
      open = true;
    }
    if (!rows.IsNull(kFirstLineColumn)) exercise.attempts.push_back(AttemptFrom(rows));
  }
  if (result != SQLITE_DONE) return Unreadable(path, db);
  if (open) sink(exercise);
  return std::nullopt;
}

HistoryContents ReadHistory(const std::filesystem::path& path,
                            const std::optional<std::string>& pupil) {
  HistoryContents contents;
  const std::optional<std::string> problem =
      StreamHistory(path, pupil, [&](const StoredExercise& e) { contents.exercises.push_back(e); });
  if (problem) {
    contents.exercises.clear();
    contents.problem = *problem;
  }
  return contents;
}

}  // namespace kv
