// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/csv_export.h"

#include <array>

#include "report/html_text.h"
#include "report/report_model.h"

namespace kv {
namespace {

// A line with two mistakes names the second in a column of its own, so that a
// spreadsheet counts each.
constexpr std::array<std::string_view, 12> kHeader = {
    "Schüler", "Beginn der Übung", "Trainingsgebiet", "Blatt",      "Zeile",  "Aufgabe",
    "Eingabe", "Urteil",           "Sekunden",        "Tempostufe", "Fehler", "zweiter Fehler",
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

std::string NameOf(Mistake mistake) {
  return mistake == Mistake::None ? std::string() : std::string(MistakeName(mistake));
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
      WriteRow(out, {e.pupil, e.started, AreaLabel(e.area), NumberText(a.sheet),
                     NumberText(a.line), a.task, a.answer, std::string(VerdictName(a.verdict)),
                     PlainDecimal(a.seconds, 2), NumberText(a.tempoLevel), NameOf(a.mistake),
                     NameOf(a.secondMistake)});
    }
  }
}

}  // namespace kv
