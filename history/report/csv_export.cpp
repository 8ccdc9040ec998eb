// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/csv_export.h"

#include <algorithm>
#include <array>
#include <string>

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
void AppendSeconds(std::string& row, double seconds, CsvDialect dialect) {
  row += FixedPoint(seconds, 2, dialect == CsvDialect::Excel ? ',' : '.');
}

char Separator(CsvDialect dialect) {
  return dialect == CsvDialect::Excel ? ';' : ',';
}

// The field as CsvField gives it, added to the row.
void AppendField(std::string& row, std::string_view value, char separator) {
  const bool quoted = std::any_of(value.begin(), value.end(), [separator](char c) {
    return c == separator || c == '"' || c == '\r' || c == '\n';
  });
  if (quoted) row += '"';
  if (TakenForFormula(value)) row += '\'';
  if (!quoted) {
    row += value;
    return;
  }
  for (const char c : value) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

}  // namespace

std::string CsvField(std::string_view value, char separator) {
  std::string field;
  AppendField(field, value, separator);
  return field;
}

CsvExport::CsvExport(std::ostream& out, CsvDialect dialect) : out_(out), dialect_(dialect) {
  if (dialect_ == CsvDialect::Excel) row_ = kByteOrderMark;
  const char separator = Separator(dialect_);
  for (std::size_t i = 0; i < kHeader.size(); ++i) {
    if (i > 0) row_ += separator;
    AppendField(row_, kHeader[i], separator);
  }
  row_ += "\r\n";
  out_ << row_;
}

void CsvExport::Add(const StoredExercise& e) {
  const char s = Separator(dialect_);
  const std::string area = AreaLabel(e.area);
  for (const StoredAttempt& a : e.attempts) {
    // Each row built in the same string, then written at once.
    row_.clear();
    AppendField(row_, e.pupil, s);
    row_ += s;
    AppendField(row_, e.started, s);
    row_ += s;
    AppendField(row_, area, s);
    row_ += s;
    row_ += NumberText(a.sheet);
    row_ += s;
    row_ += NumberText(a.line);
    row_ += s;
    AppendField(row_, a.task, s);
    row_ += s;
    AppendField(row_, a.answer, s);
    row_ += s;
    row_ += Verdicts().Name(a.verdict);
    row_ += s;
    AppendSeconds(row_, a.seconds, dialect_);
    row_ += s;
    row_ += NumberText(a.tempoLevel);
    row_ += s;
    if (a.mistake != Mistake::None) AppendField(row_, MistakeName(a.mistake), s);
    row_ += s;
    if (a.secondMistake != Mistake::None) AppendField(row_, MistakeName(a.secondMistake), s);
    row_ += "\r\n";
    out_.write(row_.data(), static_cast<std::streamsize>(row_.size()));
  }
}

}  // namespace kv
