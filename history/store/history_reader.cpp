#include "store/history_reader.h"

#include <unordered_map>

#include "output/printable_text.h"
#include "store/history_file.h"
#include "store/sqlite_handle.h"

namespace kv {
namespace {

StoredExercise ExerciseFrom(const Statement& row) {
  StoredExercise e;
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
  if (!row.IsNull(11)) e.ending = EndingFromCode(row.Text(11));
  return e;
}

StoredAttempt AttemptFrom(const Statement& row) {
  StoredAttempt a;
  a.sheet = static_cast<int>(row.Integer(1));
  a.line = static_cast<int>(row.Integer(2));
  a.task = row.Text(3);
  a.answer = row.Text(4);
  a.verdict = VerdictFromCode(row.Text(5)).value_or(LineVerdict::NotAccepted);
  a.seconds = row.Real(6);
  a.tempoLevel = static_cast<int>(row.Integer(7));
  if (!row.IsNull(8)) a.mistake = MistakeFromCode(row.Text(8)).value_or(Mistake::Other);
  return a;
}

std::string Unreadable(const std::filesystem::path& path, sqlite3* db) {
  return PrintableText(path.string(), 200) + ": Verlauf nicht lesbar (" + sqlite3_errmsg(db) +
         ") / history cannot be read";
}

}  // namespace

HistoryContents ReadHistory(const std::filesystem::path& path,
                            const std::optional<std::string>& pupil) {
  HistoryContents contents;
  OpenedHistory history = OpenHistoryForReading(path);
  if (!history.problem.empty()) {
    contents.problem = std::move(history.problem);
    return contents;
  }
  sqlite3* db = history.db.get();
  int64_t tables = 0;
  if (!QueryInteger(db, "SELECT count(*) FROM sqlite_master WHERE name = 'exercise'", tables)) {
    contents.problem = Unreadable(path, db);
    return contents;
  }
  if (tables == 0) return contents;  // a history not yet begun

  const std::string pupilFilter = pupil ? " WHERE pupil = ?1" : "";
  Statement exercises(db,
                      "SELECT id, pupil, started, seconds, area, middle_term_second, sound, "
                      "tempo_level, lines_attempted, lines_accepted, share_percent, ended "
                      "FROM exercise" +
                          pupilFilter + " ORDER BY started, id");
  if (pupil) exercises.Bind(1, *pupil);
  std::unordered_map<int64_t, std::size_t> byId;
  int result = exercises.Step();
  for (; result == SQLITE_ROW; result = exercises.Step()) {
    byId.emplace(exercises.Integer(0), contents.exercises.size());
    contents.exercises.push_back(ExerciseFrom(exercises));
  }
  Statement attempts(db,
                     "SELECT exercise_id, sheet, line, task, answer, verdict, seconds, "
                     "tempo_level, mistake FROM attempt ORDER BY id");
  if (result == SQLITE_DONE) result = attempts.Step();
  for (; result == SQLITE_ROW; result = attempts.Step()) {
    const auto found = byId.find(attempts.Integer(0));
    if (found != byId.end())
      contents.exercises[found->second].attempts.push_back(AttemptFrom(attempts));
  }
  if (result != SQLITE_DONE) {
    contents.exercises.clear();
    contents.problem = Unreadable(path, db);
  }
  return contents;
}

}  // namespace kv
