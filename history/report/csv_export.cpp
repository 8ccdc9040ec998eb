#include "report/csv_export.h"

#include <array>
#include <cstdio>
#include <vector>

#include "report/report_model.h"

namespace kv {
namespace {

constexpr std::array<std::string_view, 11> kHeader = {
    "Schüler", "Beginn der Übung", "Trainingsgebiet", "Blatt",      "Zeile",  "Aufgabe",
    "Eingabe", "Urteil",           "Sekunden",        "Tempostufe", "Fehler",
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

std::string Seconds(double seconds, CsvDialect dialect) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.2f", seconds);
  std::string value = text.data();
  if (dialect == CsvDialect::Excel) {
    for (char& c : value) {
      if (c == '.') c = ',';
    }
  }
  return value;
}

char Separator(CsvDialect dialect) {
  return dialect == CsvDialect::Excel ? ';' : ',';
}

void WriteRow(std::ostream& out, const std::vector<std::string>& fields, CsvDialect dialect) {
  const char separator = Separator(dialect);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out << separator;
    out << CsvField(fields[i], separator);
  }
  out << "\r\n";
}

}  // namespace

std::string CsvField(std::string_view value, char separator) {
  std::string field = TakenForFormula(value) ? "'" : "";
  field += value;
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  if (field.find_first_of(special) == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

CsvExport::CsvExport(std::ostream& out, CsvDialect dialect) : out_(out), dialect_(dialect) {
  if (dialect_ == CsvDialect::Excel) out_ << kByteOrderMark;
  WriteRow(out_, std::vector<std::string>(kHeader.begin(), kHeader.end()), dialect_);
}

void CsvExport::Add(const StoredExercise& e) {
  for (const StoredAttempt& a : e.attempts) {
    WriteRow(out_,
             {e.pupil, e.started, AreaLabel(e.area), std::to_string(a.sheet),
              std::to_string(a.line), a.task, a.answer, std::string(VerdictName(a.verdict)),
              Seconds(a.seconds, dialect_), std::to_string(a.tempoLevel),
              a.mistake == Mistake::None ? std::string() : std::string(MistakeName(a.mistake))},
             dialect_);
  }
}

}  // namespace kv
