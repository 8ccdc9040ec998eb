// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/csv_export.h"

#include <array>
#include <sstream>

#include "report/html_text.h"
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

// Seconds with two places, the decimal comma for a German spreadsheet.
void WriteSeconds(std::ostream& out, double seconds, CsvDialect dialect) {
  out << FixedPoint(seconds, 2, dialect == CsvDialect::Excel ? ',' : '.');
}

char Separator(CsvDialect dialect) {
  return dialect == CsvDialect::Excel ? ';' : ',';
}

// The field as CsvField gives it, written at once: a judged line is a row.
void WriteField(std::ostream& out, std::string_view value, char separator) {
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  const bool quoted = value.find_first_of(special) != std::string_view::npos;
  if (quoted) out << '"';
  if (TakenForFormula(value)) out << '\'';
  if (!quoted) {
    out << value;
  } else {
    for (const char c : value) {
      if (c == '"') out << '"';
      out << c;
    }
    out << '"';
  }
}

}  // namespace

std::string CsvField(std::string_view value, char separator) {
  std::ostringstream field;
  WriteField(field, value, separator);
  return field.str();
}

CsvExport::CsvExport(std::ostream& out, CsvDialect dialect) : out_(out), dialect_(dialect) {
  if (dialect_ == CsvDialect::Excel) out_ << kByteOrderMark;
  const char separator = Separator(dialect_);
  for (std::size_t i = 0; i < kHeader.size(); ++i) {
    if (i > 0) out_ << separator;
    WriteField(out_, kHeader[i], separator);
  }
  out_ << "\r\n";
}

void CsvExport::Add(const StoredExercise& e) {
  const char s = Separator(dialect_);
  const std::string area = AreaLabel(e.area);
  for (const StoredAttempt& a : e.attempts) {
    WriteField(out_, e.pupil, s);
    out_ << s;
    WriteField(out_, e.started, s);
    out_ << s;
    WriteField(out_, area, s);
    out_ << s << a.sheet << s << a.line << s;
    WriteField(out_, a.task, s);
    out_ << s;
    WriteField(out_, a.answer, s);
    out_ << s << VerdictName(a.verdict) << s;
    WriteSeconds(out_, a.seconds, dialect_);
    out_ << s << a.tempoLevel << s;
    if (a.mistake != Mistake::None) WriteField(out_, MistakeName(a.mistake), s);
    out_ << "\r\n";
  }
}

}  // namespace kv
