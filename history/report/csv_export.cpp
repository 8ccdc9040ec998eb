#include "report/csv_export.h"

#include <array>

#include "report/html_text.h"
#include "report/report_model.h"

namespace kv {
namespace {

constexpr std::array<std::string_view, 11> kHeader = {
    "Schüler", "Beginn der Übung", "Trainingsgebiet", "Blatt",      "Zeile",  "Aufgabe",
    "Eingabe", "Urteil",           "Sekunden",        "Tempostufe", "Fehler",
};

bool TakenForFormula(std::string_view value) {
  if (value.empty()) return false;
  switch (value.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case '\'':
      return true;
    default:
      return false;
  }
}

void WriteRow(std::ostream& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out << ',';
    out << CsvField(fields[i]);
  }
  out << "\r\n";
}

}  // namespace

std::string CsvField(std::string_view value) {
  std::string field = TakenForFormula(value) ? "'" : "";
  field += value;
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void WriteAttemptsCsv(std::ostream& out, const std::vector<StoredExercise>& exercises) {
  WriteRow(out, std::vector<std::string>(kHeader.begin(), kHeader.end()));
  for (const StoredExercise& e : exercises) {
    for (const StoredAttempt& a : e.attempts) {
      WriteRow(out,
               {e.pupil, e.started, AreaLabel(e.area), NumberText(a.sheet), NumberText(a.line),
                a.task, a.answer, std::string(VerdictName(a.verdict)), PlainDecimal(a.seconds, 2),
                NumberText(a.tempoLevel),
                a.mistake == Mistake::None ? std::string() : std::string(MistakeName(a.mistake))});
    }
  }
}

}  // namespace kv
