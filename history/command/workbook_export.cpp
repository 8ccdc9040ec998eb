// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The export as a workbook (libxlsxwriter), written row by row in its constant
// memory mode: the sheets "Zeilen" (every judged line), "Übungen" and
// "Schüler". Dates are dates, seconds and shares numbers, every text a text
// cell (never a formula); the header row is frozen and filtered, the columns as
// wide as their longest value.
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "command/line_export.h"
#include "report/next_step.h"
#include "text/bilingual.h"
#include "text/utf8.h"

namespace kv {
namespace {

// A sheet holds this many rows, the header's among them; the lines go on in
// another sheet beyond.
constexpr lxw_row_t kRowsPerSheet = 1048576;
constexpr double kWidestColumn = 60;

// Turns a recorded time into a date cell's value, or nothing when it cannot be one. In
// "2026-03-05T14:07:09" the hour is at position 11, the minute at 14 and the second at 17;
// std::stoi throws without digits there, so DayNumber must have accepted the text first.
std::optional<lxw_datetime> DateTimeOf(const std::string& iso) {
  const std::optional<double> day = DayNumber(iso);
  if (!day) return std::nullopt;
  const CalendarDate date = CalendarDay(static_cast<int64_t>(std::floor(*day)));
  // Spreadsheet dates run from 1900 to 9999; other years are left to the caller to show as text.
  if (date.year < 1900 || date.year > 9999) return std::nullopt;
  lxw_datetime value{};
  value.year = date.year;
  value.month = date.month;
  value.day = date.day;
  value.hour = std::stoi(iso.substr(11, 2));
  value.min = std::stoi(iso.substr(14, 2));
  value.sec = std::stoi(iso.substr(17, 2));
  return value;
}

// Made once for each workbook and shared by its sheets. The workbook owns them and frees them when
// it is closed; a null format means the default look.
struct Formats {
  lxw_format* header = nullptr;
  lxw_format* dateTime = nullptr;
  lxw_format* date = nullptr;
  lxw_format* seconds = nullptr;
  lxw_format* share = nullptr;
};

// One sheet written row by row, with the widths its columns need.
class Sheet {
 public:
  // The header goes into row 0 through the private Text, which takes the column explicitly; the
  // public cell methods then start at row 1. The header's length also fixes the number of columns,
  // and widths_ has no room for more.
  Sheet(lxw_workbook* book, const std::string& name, std::vector<std::string_view> header,
        const Formats& formats)
      : sheet_(workbook_add_worksheet(book, name.c_str())),
        formats_(formats),
        widths_(header.size(), 0) {
    columns_ = static_cast<lxw_col_t>(header.size());
    for (lxw_col_t c = 0; c < columns_; ++c) Text(c, header[c], formats.header);
    row_ = 1;
    column_ = 0;
  }

  // row_ is the next row to write, counted from 0, so a sheet takes the header and 1048575 rows
  // below it.
  bool Full() const { return row_ >= kRowsPerSheet; }
  // Each cell method moves column_ on by one, so cells are filled in the order of the calls. An
  // empty text writes nothing but still takes its column.
  void Text(std::string_view text) { Text(column_++, text, nullptr); }
  void Number(double value, lxw_format* format = nullptr, std::size_t width = 0) {
    Check(worksheet_write_number(sheet_, row_, column_, value, format));
    // The width comes from the rounded whole number plus one: 1234 gives 5. Places after the point
    // are not counted, so callers with a format pass a minimum: 12.3 alone would give 3, as
    // seconds it gets 6.
    Widen(column_++, std::max<std::size_t>(width, std::to_string(std::lround(value)).size() + 1));
  }
  // A whole number; "?" for one a tampered file held out of range.
  void Whole(int value) {
    if (value == kUnknownNumber) {
      Text("?");
    } else {
      Number(value);
    }
  }
  // A number of seconds with two places; "?" for one not known.
  void Seconds(double value) {
    if (std::isfinite(value)) {
      Number(value, formats_.seconds, 6);
    } else {
      Text("?");
    }
  }
  // A date, or the text as recorded when it cannot be read.
  void When(const std::string& iso, bool withTime) {
    const std::optional<lxw_datetime> value = DateTimeOf(iso);
    if (!value) {
      Text(iso);
      return;
    }
    // The library takes a pointer to a non-const value. For a bare date the time is cleared as
    // well as hidden by the format, so that exercises of one day have equal values when filtered
    // or sorted.
    lxw_datetime copy = *value;
    if (!withTime) {
      copy.hour = 0;
      copy.min = 0;
      copy.sec = 0;
    }
    Check(worksheet_write_datetime(sheet_, row_, column_, &copy,
                                   withTime ? formats_.dateTime : formats_.date));
    Widen(column_++, withTime ? 16 : 10);
  }
  void EndRow() {
    ++row_;
    column_ = 0;
  }
  // Frozen header, filter and widths: known only once every row is written.
  void Close() {
    worksheet_freeze_panes(sheet_, 1, 0);
    // row_ is one past the last row, so five rows in all give 4. A sheet with only its header
    // would give 0 and is filtered down to row 1 instead.
    Check(worksheet_autofilter(sheet_, 0, 0, std::max<lxw_row_t>(row_ - 1, 1), columns_ - 1));
    for (lxw_col_t c = 0; c < columns_; ++c) {
      // A longest value of 16 characters gives 20.4; from 51 characters on the cap of 60 applies.
      const double width = std::min(kWidestColumn, static_cast<double>(widths_[c]) * 1.15 + 2);
      Check(worksheet_set_column(sheet_, c, c, width, nullptr));
    }
  }
  lxw_error error() const { return error_; }

 private:
  void Text(lxw_col_t column, std::string_view text, lxw_format* format) {
    // The library wants a NUL at the end, which a string_view does not promise.
    const std::string value(text);
    Check(worksheet_write_string(sheet_, row_, column, value.c_str(), format));
    // Counts characters, not bytes: "Übungen" is 7, and 10 as a header. Only headers are written
    // with a format.
    Widen(column, Utf8CharacterCount(text) + (format != nullptr ? 3 : 0));  // the filter's button
  }
  void Widen(lxw_col_t column, std::size_t width) {
    widths_[column] = std::max(widths_[column], width);
  }
  // Keeps the first error and lets the rows go on; Finish reports it at the end.
  void Check(lxw_error result) {
    if (result != LXW_NO_ERROR && error_ == LXW_NO_ERROR) error_ = result;
  }

  lxw_worksheet* sheet_;
  // Refers to the formats of the WorkbookExport, which must outlive the sheet.
  const Formats& formats_;
  std::vector<std::size_t> widths_;
  lxw_col_t columns_ = 0;
  lxw_row_t row_ = 0;
  lxw_col_t column_ = 0;
  lxw_error error_ = LXW_NO_ERROR;
};

// The order must match the calls in AddLine, one cell for each title; a cell too many would write
// past widths_. The same holds for the exercises' header with Add and the pupils' with Finish.
const std::vector<std::string_view> kLineHeader = {
    "Schüler", "Beginn der Übung", "Trainingsgebiet", "Blatt",      "Zeile",  "Aufgabe",
    "Eingabe", "Urteil",           "Sekunden",        "Tempostufe", "Fehler", "zweiter Fehler",
};
const std::vector<std::string_view> kExerciseHeader = {
    "Schüler", "Verlauf", "Beginn", "Gebiet", "Trainingsgebiet", "Dauer in Sekunden", "Tempostufe",
    "Zeilen",  "richtig", "Anteil", "Ende",
};
const std::vector<std::string_view> kPupilHeader = {
    "Schüler",
    "Verlauf",
    "Übungen",
    "Zeilen",
    "richtig",
    "Anteil",
    "Median Sekunden je Zeile",
    "beste Tempostufe",
    "zuletzt geübt",
    "Übungszeit in Sekunden",
    "nächstes Gebiet",
    "häufigster Fehler",
};

// Owns the workbook from construction until Finish closes it. Lines and exercises are written to
// their sheets in turn as Add is called; the pupils' sheet waits for the summary. Tabs stand in
// the order the sheets were made, so further sheets of lines come after "Übungen".
class WorkbookExport final : public LineExport {
 public:
  explicit WorkbookExport(lxw_workbook* book) : book_(book) {
    // The formats come before the first Sheet, whose constructor already writes its header with
    // one.
    formats_.header = workbook_add_format(book_);
    format_set_bold(formats_.header);
    formats_.dateTime = workbook_add_format(book_);
    format_set_num_format(formats_.dateTime, "dd.mm.yyyy hh:mm");
    formats_.date = workbook_add_format(book_);
    format_set_num_format(formats_.date, "dd.mm.yyyy");
    formats_.seconds = workbook_add_format(book_);
    format_set_num_format(formats_.seconds, "0.00");
    formats_.share = workbook_add_format(book_);
    format_set_num_format(formats_.share, "0%");
    lines_.push_back(std::make_unique<Sheet>(book_, "Zeilen", kLineHeader, formats_));
    exercises_ = std::make_unique<Sheet>(book_, "Übungen", kExerciseHeader, formats_);
  }
  WorkbookExport(const WorkbookExport&) = delete;
  WorkbookExport& operator=(const WorkbookExport&) = delete;
  ~WorkbookExport() override {
    // Reached with a book only when Finish was not called. Closing is what frees the workbook,
    // though it also writes the file.
    if (book_ != nullptr) workbook_close(book_);
  }

  void Add(const StoredExercise& e, const std::string& source) override {
    for (const StoredAttempt& a : e.attempts) AddLine(e, a);
    Sheet& s = *exercises_;
    s.Text(e.pupil);
    s.Text(source);
    s.When(e.started, true);
    s.Whole(e.area);
    s.Text(AreaLabel(e.area));
    s.Whole(e.tally.seconds);
    s.Whole(e.tally.tempoLevel);
    s.Whole(e.tally.linesAttempted);
    s.Whole(e.tally.linesAccepted);
    if (e.tally.sharePercent == kUnknownNumber) {
      s.Text("?");
    } else {
      // The format "0%" multiplies by 100 for display, so 87 is stored as 0.87.
      s.Number(e.tally.sharePercent / 100.0, formats_.share, 5);
    }
    // An exercise without an ending is still marked open in the history.
    s.Text(e.ending ? Endings().Name(*e.ending) : "nicht beendet");
    s.EndRow();
  }

  bool Finish(const ClassSummary& summary, std::string& error) override {
    Sheet pupils(book_, "Schüler", kPupilHeader, formats_);
    for (const PupilSummary& p : summary.pupils) {
      pupils.Text(p.name);
      pupils.Text(p.source);
      pupils.Number(static_cast<double>(p.exercises.size()));
      pupils.Number(p.linesAttempted);
      pupils.Number(p.linesAccepted);
      // With 17 of 20 lines accepted the cell holds 0.85; with no lines there is no share, and the
      // cell stays blank rather than dividing by zero.
      if (p.linesAttempted > 0) {
        pupils.Number(static_cast<double>(p.linesAccepted) / p.linesAttempted, formats_.share, 5);
      } else {
        pupils.Text("");
      }
      if (p.medianSeconds) {
        pupils.Number(*p.medianSeconds, formats_.seconds, 6);
      } else {
        pupils.Text("");
      }
      pupils.Number(p.bestTempo);
      // Takes the last exercise as the latest, so the list must be in order of time and not empty.
      pupils.When(p.exercises.back().started, false);
      pupils.Number(static_cast<double>(p.totalSeconds));
      pupils.Number(NextArea(p.exercises).area);
      pupils.Text(p.mistakes.empty() ? "" : MistakeName(p.mistakes.front().mistake));
      pupils.EndRow();
    }
    lxw_error result = LXW_NO_ERROR;
    // Every sheet is closed even after an error, and the first error found is the one reported.
    for (Sheet* sheet : Sheets(pupils)) {
      sheet->Close();
      if (result == LXW_NO_ERROR) result = sheet->error();
    }
    // Frees the workbook whether or not writing succeeds, so book_ is cleared at once to keep the
    // destructor from closing it again.
    const lxw_error closed = workbook_close(book_);
    book_ = nullptr;
    if (result == LXW_NO_ERROR) result = closed;
    if (result != LXW_NO_ERROR) error = lxw_strerror(result);
    return result == LXW_NO_ERROR;
  }

 private:
  void AddLine(const StoredExercise& e, const StoredAttempt& a) {
    // Checked before a row is begun, so an exercise may run on into the next sheet. With one sheet
    // of lines so far, the new one is named "Zeilen (2)".
    if (lines_.back()->Full()) {
      const std::string name = "Zeilen (" + std::to_string(lines_.size() + 1) + ")";
      lines_.push_back(std::make_unique<Sheet>(book_, name, kLineHeader, formats_));
    }
    Sheet& s = *lines_.back();
    s.Text(e.pupil);
    s.When(e.started, true);
    s.Text(AreaLabel(e.area));
    s.Whole(a.sheet);
    s.Whole(a.line);
    s.Text(a.task);
    s.Text(a.answer);
    s.Text(Verdicts().Name(a.verdict));
    s.Seconds(a.seconds);
    s.Whole(a.tempoLevel);
    s.Text(a.mistake == Mistake::None ? std::string_view() : MistakeName(a.mistake));
    s.Text(a.secondMistake == Mistake::None ? std::string_view() : MistakeName(a.secondMistake));
    s.EndRow();
  }

  std::vector<Sheet*> Sheets(Sheet& pupils) {
    std::vector<Sheet*> all;
    for (auto& sheet : lines_) all.push_back(sheet.get());
    all.push_back(exercises_.get());
    all.push_back(&pupils);
    return all;
  }

  lxw_workbook* book_;
  Formats formats_;
  std::vector<std::unique_ptr<Sheet>> lines_;
  std::unique_ptr<Sheet> exercises_;
};

}  // namespace

std::unique_ptr<LineExport> MakeWorkbookExport(const std::filesystem::path& file,
                                               std::string& error) {
  lxw_workbook_options options{};
  // Each row leaves memory once the next is begun, so a long history does not fill it. In return a
  // finished row cannot be changed, which is why the sheets write strictly downwards.
  options.constant_memory = LXW_TRUE;
  options.use_zip64 = LXW_TRUE;
  // The library's temporary files go beside the workbook; a bare file name has no parent and takes
  // the current folder.
  std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
  options.tmpdir = folder.data();
  lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
  if (book == nullptr) {
    error = Joined({"Arbeitsmappe nicht angelegt", "workbook not begun"});
    return nullptr;
  }
  return std::make_unique<WorkbookExport>(book);
}

}  // namespace kv
