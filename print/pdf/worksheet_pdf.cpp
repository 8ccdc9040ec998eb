// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "pdf/worksheet_pdf.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "pdf/column_layout.h"
#include "pdf/document_date.h"
#include "pdf/printed_text.h"
#include "pdf/sheet_style.h"
#include "pdf/typesetter.h"

namespace kv {
namespace {

using namespace sheet;

// Turns a worksheet into PDF bytes, the task pages first and the answer key after them.
// TypesetWorksheetPdf settles the creation date, opens a Typesetter and takes one Sheet through
// MeasureSheet, LayOut and DrawSheet. That order is needed: row heights come from measured text,
// and footers name the page count that the layout yields. Heights reserved in LayOut must agree
// with what the drawing functions use, and both sides take them from the same style constants.
// Frame holds the page geometry they share, with y growing downwards.
struct Frame {
  PageSize page;
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;  // the lowest point of the columns
  double columnWidth = 0;

  double ColumnLeft(int column) const { return left + column * (columnWidth + kColumnGap); }
  double ColumnRight(int column) const { return ColumnLeft(column) + columnWidth; }
};

// The footer's height is taken off above the bottom margin, so the columns end where the footer's
// area begins. On A4 the right edge is 555.276, the bottom 775.89 and each column (515.276 − 26) /
// 2 = 244.638 points wide.
Frame FrameFor(Paper paper) {
  Frame frame;
  frame.page = PageSizeOf(paper);
  frame.left = kSideMargin;
  frame.right = frame.page.width - kSideMargin;
  frame.top = kTopMargin;
  frame.bottom = frame.page.height - kBottomMargin - kFooterHeight;
  frame.columnWidth = (frame.right - frame.left - kColumnGap) / 2;
  return frame;
}

PrintedText Plain(std::string_view text) {
  PrintedText printed;
  AppendPlain(printed, text);
  return printed;
}

// What one exercise needs in the task part and in the key, measured once.
struct Entry {
  PrintedText number;   // "12."
  PrintedText task;     // "(−3a²+b)² ="
  PrintedText keyLine;  // "(−3a²+b)² = 9a⁴−6a²b+b²", on one line of the page's width
  int taskRows = 1;     // writing lines
};

// Both widths are common to all entries, so that the tasks in a column, and the lines of the key,
// start at the same x.
struct Measures {
  double numberWidth = 0;  // of the widest number, in the task style
  double keyNumberWidth = 0;
};

// Counts lines until their summed length reaches `needed`, one at least. With a first line of 100,
// full lines of 200 and 350 needed, the sum goes 100, 300, 500 and gives 3 rows. `fullLine` must
// be positive, or the loop would not end.
int WritingRows(double firstLine, double fullLine, double needed) {
  int rows = 1;
  for (double length = firstLine; length < needed; length += fullLine) ++rows;
  return rows;
}

Entry MeasureEntry(Typesetter& type, const SheetLine& line, std::size_t number,
                   const Measures& measures, const Frame& frame) {
  Entry entry;
  entry.number = Plain(std::to_string(number) + ".");
  AppendTerm(entry.task, line.task);
  // Copied before the "=" is added, because the key puts a space after it and continues with the
  // answer. The raised ranges stay valid, as text is only appended behind them.
  entry.keyLine = entry.task;
  AppendPlain(entry.task, " =");
  AppendPlain(entry.keyLine, " = ");
  AppendTerm(entry.keyLine, line.expected);

  const double taskLeft = measures.numberWidth + kNumberGap;
  const double firstLine =
      frame.columnWidth - taskLeft - type.Width(entry.task, kTask) - kLineAfterTask;
  // The answer is measured in the task's type size and widened for handwriting: 80 points typeset
  // ask for 100 points of line.
  const double needed = type.Width(PrintedTerm(line.expected), kTask) * kHandwritingWidth;
  // A task that fills its column leaves no first line; the clamp counts it as 0 instead of letting
  // a negative length add further rows.
  entry.taskRows = WritingRows(std::max(0.0, firstLine), frame.columnWidth - taskLeft, needed);
  return entry;
}

// Two writing rows take 2 × 25.5 + 8 = 59 points; the gap at the end separates the entry from the
// one below.
double TaskHeight(const Entry& entry) {
  return entry.taskRows * kTaskRowPitch + kTaskEntryGap;
}

struct Part {
  std::string title;  // "KVADRUM 2 – Arbeitsblatt"
  std::string label;  // "Aufgaben" in the footer
  std::vector<ColumnPage> pages;
};

// Carries everything from measuring to drawing. `content` points to the caller's worksheet, which
// must outlive the Sheet; an entry's index here is the one that ColumnPlacement::entry refers to.
struct Sheet {
  const Worksheet* content = nullptr;
  Frame frame;
  Measures measures;
  std::vector<Entry> entries;
  std::string note;  // the shortage note, on the first key page
  Part tasks;
  Part key;
};

Sheet MeasureSheet(Typesetter& type, const Worksheet& content, Paper paper) {
  Sheet sheet;
  sheet.content = &content;
  sheet.frame = FrameFor(paper);
  sheet.note = ShortageNote(content);
  // At least two digits are reserved, so sheets of 9 and of 99 exercises both measure "00." and
  // align alike; 100 exercises measure "000.".
  const std::string widest = std::to_string(std::max<std::size_t>(content.exercises.size(), 10));
  const PrintedText widestNumber = Plain(std::string(widest.size(), '0') + ".");
  sheet.measures.numberWidth = type.Width(widestNumber, kTask);
  sheet.measures.keyNumberWidth = type.Width(widestNumber, kKey);
  // Runs after the number widths are set, since MeasureEntry subtracts them from the room for
  // writing.
  for (std::size_t i = 0; i < content.exercises.size(); ++i) {
    sheet.entries.push_back(
        MeasureEntry(type, content.exercises[i], i + 1, sheet.measures, sheet.frame));
  }
  return sheet;
}

void LayOut(Sheet& sheet) {
  const Frame& frame = sheet.frame;
  std::vector<double> taskHeights;
  std::vector<double> keyHeights;
  for (const Entry& entry : sheet.entries) {
    taskHeights.push_back(TaskHeight(entry));
    keyHeights.push_back(kKeyRowPitch);
  }
  // The space left between header and footer; on A4 that is 646.89 points for tasks and 691.89 for
  // the key.
  const double taskColumns = frame.bottom - frame.top - kTaskHeaderHeight;
  const double keyColumns = frame.bottom - frame.top - kKeyHeaderHeight;
  const double noteHeight = sheet.note.empty() ? 0 : kNoteHeight;
  sheet.tasks.title = "KVADRUM 2 \u2013 Arbeitsblatt";
  sheet.tasks.label = "Aufgaben";
  // The task header is repeated in full on every page, so first and further pages offer the same
  // height.
  sheet.tasks.pages = LayOutRows(taskHeights, 2, {taskColumns, taskColumns, kMostExtraTaskGap});
  sheet.key.title = "KVADRUM 2 \u2013 L\u00F6sungen";
  sheet.key.label = "L\u00F6sungen";
  // Only the first key page gives up room for the note, just as DrawKeyHeader moves the top down
  // only there.
  sheet.key.pages =
      LayOutRows(keyHeights, 1, {keyColumns - noteHeight, keyColumns, kMostExtraKeyGap});
}

void DrawTitle(Typesetter& type, const Sheet& sheet, const std::string& title) {
  type.Draw(Plain(title), kTitle, sheet.frame.left, sheet.frame.top + kTitleBaseline);
}

// A label and a writing line after it up to `end`.
void DrawField(Typesetter& type, std::string_view label, double x, double end, double baseline) {
  const PrintedText text = Plain(label);
  type.Draw(text, kLabel, x, baseline);
  type.Rule(x + type.Width(text, kLabel) + kLineAfterTask, end, baseline + kLineBelowBaseline,
            kWritingLineThickness, 0);
}

void DrawTaskHeader(Typesetter& type, const Sheet& sheet) {
  const Frame& frame = sheet.frame;
  DrawTitle(type, sheet, sheet.tasks.title);
  type.Draw(Plain("Trainingsgebiet: " + std::string(AreaName(sheet.content->area))), kAreaName,
            frame.left, frame.top + kAreaBaseline);
  const double baseline = frame.top + kNameBaseline;
  const double dateLeft = frame.left + (frame.right - frame.left) * kNameShare;
  // The name line stops two column gaps before the date label: on A4 the date starts at about
  // 359.5 and the name line ends at about 307.5.
  DrawField(type, "Name:", frame.left, dateLeft - 2 * kColumnGap, baseline);
  DrawField(type, "Datum:", dateLeft, frame.right, baseline);
  type.Rule(frame.left, frame.right, frame.top + kTaskHeaderRule, kRuleThickness, 0);
}

// Returns the top of the columns below the header.
double DrawKeyHeader(Typesetter& type, const Sheet& sheet, bool firstPage) {
  const Frame& frame = sheet.frame;
  DrawTitle(type, sheet, sheet.key.title);
  const PrintedText area = Plain(AreaName(sheet.content->area));
  type.Draw(area, kAreaName, frame.right - type.Width(area, kAreaName), frame.top + kTitleBaseline);
  type.Rule(frame.left, frame.right, frame.top + kKeyHeaderRule, kRuleThickness, 0);
  double top = frame.top + kKeyHeaderHeight;
  if (firstPage && !sheet.note.empty()) {
    // The type size serves as the distance from the top of the note's area to its baseline.
    type.Draw(Plain(sheet.note), kNote, frame.left, top + kNote.size);
    top += kNoteHeight;
  }
  return top;
}

// `page` counts from 0 and is printed from 1. The total is that of the part, so tasks and key are
// numbered separately.
void DrawFooter(Typesetter& type, const Sheet& sheet, const Part& part, std::size_t page) {
  const Frame& frame = sheet.frame;
  const double rule = frame.bottom + kFooterHeight - kFooterRule;
  type.Rule(frame.left, frame.right, rule, kWritingLineThickness, kWritingLineGrey);
  // This baseline lies exactly on the bottom margin, with the rule 14 points above it.
  const double baseline = frame.bottom + kFooterHeight;
  const Worksheet& content = *sheet.content;
  type.Draw(Plain("Trainingsgebiet " + std::to_string(content.area) + " \u00B7 Blatt-Nr. " +
                  std::to_string(content.sheetNumber)),
            kFooter, frame.left, baseline);
  const PrintedText number = Plain(part.label + " \u00B7 Seite " + std::to_string(page + 1) +
                                   " von " + std::to_string(part.pages.size()));
  type.Draw(number, kFooter, frame.right - type.Width(number, kFooter), baseline);
}

// Sets the number flush right in a field of `width`, so that the full stops of "9." and "10."
// stand below each other.
void DrawNumber(Typesetter& type, const Entry& entry, const TextStyle& style, double width,
                double x, double baseline) {
  type.Draw(entry.number, style, x + width - type.Width(entry.number, style), baseline);
}

void DrawTask(Typesetter& type, const Sheet& sheet, const ColumnPlacement& place, double top) {
  const Entry& entry = sheet.entries[place.entry];
  const double left = sheet.frame.ColumnLeft(place.column);
  const double right = sheet.frame.ColumnRight(place.column);
  const double taskLeft = left + sheet.measures.numberWidth + kNumberGap;
  // The first baseline is 25.5 − 7 = 18.5 points below the entry's top. Further writing lines
  // follow at the row pitch that TaskHeight counted.
  const double baseline = top + place.top + kTaskRowPitch - kRowDescent;
  DrawNumber(type, entry, kTask, sheet.measures.numberWidth, left, baseline);
  type.Draw(entry.task, kTask, taskLeft, baseline);
  const double lineStart = taskLeft + type.Width(entry.task, kTask) + kLineAfterTask;
  for (int row = 0; row < entry.taskRows; ++row) {
    const double y = baseline + row * kTaskRowPitch + kLineBelowBaseline;
    // The first line begins after the "=", later ones below the start of the task. If the task
    // reaches past the column, the first line shrinks to nothing instead of running backwards, in
    // keeping with the clamp in MeasureEntry.
    type.Rule(row == 0 ? std::min(lineStart, right) : taskLeft, right, y, kWritingLineThickness,
              kWritingLineGrey);
  }
}

void DrawKeyEntry(Typesetter& type, const Sheet& sheet, const ColumnPlacement& place, double top) {
  const Entry& entry = sheet.entries[place.entry];
  const double left = sheet.frame.left;
  const double textLeft = left + sheet.measures.keyNumberWidth + kNumberGap;
  // Key rows are lower than task rows, so half the descent is used: the baseline is 15.5 − 3.5 =
  // 12 points below the row's top.
  const double baseline = top + place.top + kKeyRowPitch - kRowDescent / 2;
  DrawNumber(type, entry, kKey, sheet.measures.keyNumberWidth, left, baseline);
  type.Draw(entry.keyLine, kKey, textLeft, baseline);
}

// Placements are relative to the rows' area, so each page adds the top below its own header.
// EndPage comes last, as it closes the page that the footer still has to go on.
void DrawSheet(Typesetter& type, const Sheet& sheet) {
  for (std::size_t page = 0; page < sheet.tasks.pages.size(); ++page) {
    DrawTaskHeader(type, sheet);
    const double top = sheet.frame.top + kTaskHeaderHeight;
    for (const ColumnPlacement& place : sheet.tasks.pages[page].placements) {
      DrawTask(type, sheet, place, top);
    }
    DrawFooter(type, sheet, sheet.tasks, page);
    type.EndPage();
  }
  for (std::size_t page = 0; page < sheet.key.pages.size(); ++page) {
    const double top = DrawKeyHeader(type, sheet, page == 0);
    for (const ColumnPlacement& place : sheet.key.pages[page].placements) {
      DrawKeyEntry(type, sheet, place, top);
    }
    DrawFooter(type, sheet, sheet.key, page);
    type.EndPage();
  }
}

}  // namespace

// Reports failure through the return value and `error`: exceptions from the typesetter are caught
// here, so they do not reach the module's C entry. `pdf` is assigned only once Finish has
// succeeded and otherwise keeps its former content.
bool TypesetWorksheetPdf(const Worksheet& content, Paper paper, std::string& pdf,
                         std::string& error) {
  DocumentInfo info;
  // A bad date ends the call before a document is opened; the message is already in `error`.
  if (!PdfCreationDate(std::getenv("SOURCE_DATE_EPOCH"), info.created, error)) return false;
  try {
    const std::string area(AreaName(content.area));
    info.title = "KVADRUM 2 \u2013 Arbeitsblatt";
    info.author = "KVADRUM 2";
    info.subject = "Quadrieren von Monomen und Binomen: " + area + ", Blatt-Nr. " +
                   std::to_string(content.sheetNumber);
    info.keywords = "Arbeitsblatt, Quadrieren, Binome, Monome, " + area;
    const PageSize page = PageSizeOf(paper);
    Typesetter type(page.width, page.height, info);
    // The same Typesetter measures and later draws, so both work with the same fonts and settings.
    Sheet sheet = MeasureSheet(type, content, paper);
    LayOut(sheet);
    DrawSheet(type, sheet);
    pdf = type.Finish();
    return true;
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
}

}  // namespace kv
