// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command/report_command.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>

#include "command/german_collation.h"
#include "command/line_export.h"
#include "command/output_file.h"
#include "report/html_text.h"
#include "report/local_time.h"
#include "report/report_model.h"
#include "store/history_file.h"
#include "store/history_reader.h"

namespace kv {
namespace {

bool IsOneOf(const std::filesystem::path& file, const std::vector<std::filesystem::path>& others) {
  std::error_code error;
  for (const auto& other : others) {
    if (std::filesystem::equivalent(file, other, error)) return true;
  }
  return false;
}

void CannotWrite(std::ostream& err, const std::filesystem::path& path, const std::string& reason) {
  err << "kvadrum2: " << path.string() << ": kann nicht geschrieben werden / cannot be written ("
      << reason << ")\n";
}

// A name from a file, fit for a terminal: control characters as "?".
std::string Printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

void PrintSummary(std::ostream& out, const ClassSummary& summary) {
  if (summary.pupils.empty()) {
    out << "Keine Übungen im Verlauf.\n";
    return;
  }
  out << summary.pupils.size() << " Schüler, "
      << Counted(static_cast<std::size_t>(summary.exercises), "Übung", "Übungen") << ", "
      << Counted(static_cast<std::size_t>(summary.linesAttempted), "Zeile", "Zeilen") << ", "
      << SharePercent(summary.linesAccepted, summary.linesAttempted) << " % richtig\n";
  for (const PupilSummary& p : summary.pupils) {
    out << "  " << Printable(p.name);
    if (p.sourceShown) out << " (" << Printable(p.source) << ")";
    out << ": " << Counted(p.exercises.size(), "Übung", "Übungen") << ", "
        << SharePercent(p.linesAccepted, p.linesAttempted) << " % richtig, beste Tempostufe "
        << p.bestTempo;
    if (!p.mistakes.empty())
      out << ", häufigster Fehler: " << MistakeName(p.mistakes.front().mistake);
    out << '\n';
  }
}

void ReportSharedNames(std::ostream& err, const ClassSummary& summary) {
  for (const std::string& name : summary.sharedNames) {
    err << "kvadrum2: \"" << Printable(name)
        << "\" steht in mehreren Verläufen: eine Zeile je Datei / is in several histories: one "
           "row for each file\n";
  }
}

// The day the advice looks back from: today, or the period's end before it.
int64_t AdviceDay(std::time_t now, const ReportPeriod& period) {
  int64_t today = 0;
  if (const auto day = DayNumber(LocalIsoTime(now))) today = static_cast<int64_t>(std::floor(*day));
  if (period.until) {
    if (const auto until = DateDayNumber(*period.until)) today = std::min(today, *until);
  }
  return today;
}

// The export begun beside its target: the workbook or the CSV stream.
struct ExportTarget {
  std::unique_ptr<OutputFile> file;
  std::unique_ptr<LineExport> lines;
};

bool BeginExport(const ReportOptions& options, ExportTarget& target, std::ostream& err) {
  const std::filesystem::path& path = *options.exportPath;
  std::string error;
  target.file = OutputFile::Begin(path, error);
  if (target.file && IsWorkbookName(path)) {
    target.lines = MakeWorkbookExport(target.file->TemporaryPath(), error);
  } else if (target.file) {
    target.lines = MakeCsvExport(target.file->Stream(), options.csvDialect);
  }
  if (!target.lines) CannotWrite(err, path, error);
  return target.lines != nullptr;
}

// Every history through the figures and, where asked for, the export; a file
// that cannot be read is said on standard error and on the page.
ReportBuilder ReadHistories(const ReportOptions& options,
                            const std::vector<std::filesystem::path>& histories,
                            LineExport* exported, ReportPage& page, std::ostream& err) {
  ReportBuilder builder(options.period);
  for (std::size_t i = 0; i < histories.size(); ++i) {
    const std::string source = histories[i].string();
    builder.NameSource(i, source);
    page.sources.push_back(source);
    const std::optional<std::string> problem =
        StreamHistory(histories[i], options.pupil, [&](const StoredExercise& e) {
          if (builder.Add(e, i) && exported != nullptr) exported->Add(e, source);
        });
    if (problem) {
      err << "kvadrum2: " << *problem << '\n';
      page.problems.push_back(*problem);
    }
  }
  return builder;
}

bool WriteReport(const std::filesystem::path& output, const ReportPage& page, std::ostream& out,
                 std::ostream& err) {
  std::string error;
  std::unique_ptr<OutputFile> file = OutputFile::Begin(output, error);
  if (file) WriteHtmlReport(file->Stream(), page);
  if (!file || !file->Commit(error)) {
    CannotWrite(err, output, error);
    return false;
  }
  out << "Bericht: " << output.string() << '\n';
  return true;
}

bool FinishExport(const std::filesystem::path& path, ExportTarget& exported,
                  const ClassSummary& summary, std::ostream& out, std::ostream& err) {
  std::string error;
  if (!exported.lines->Finish(summary, error) || !exported.file->Commit(error)) {
    CannotWrite(err, path, error);
    return false;
  }
  out << "Export: " << path.string() << '\n';
  return true;
}

}  // namespace

int RunReportCommand(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<std::filesystem::path> histories = options.histories;
  if (histories.empty()) {
    histories.push_back(DefaultHistoryPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
  }
  const std::filesystem::path output =
      options.output.value_or(std::filesystem::path(kDefaultReportFile));
  std::vector<std::filesystem::path> targets;
  if (options.html) targets.push_back(output);
  if (options.exportPath) targets.push_back(*options.exportPath);
  for (const auto& target : targets) {
    if (IsOneOf(target, histories)) {
      err << "kvadrum2: " << target.string()
          << ": ist ein Verlauf und wird nicht überschrieben / is a history, not overwritten\n";
      return 2;
    }
  }

  ExportTarget exported;
  if (options.exportPath && !BeginExport(options, exported, err)) return 1;
  ReportPage page;
  ReportBuilder builder = ReadHistories(options, histories, exported.lines.get(), page, err);
  const std::unique_ptr<NameCollation> collation = MakeGermanCollation();
  const ClassSummary summary = std::move(builder).Finish(*collation);
  ReportSharedNames(err, summary);
  const std::time_t now = options.now.value_or(std::time(nullptr));
  page.summary = &summary;
  page.generated = GermanLocalTime(now);
  page.period = options.period;
  page.today = AdviceDay(now, options.period);

  if (options.html && !WriteReport(output, page, out, err)) return 1;
  if (exported.lines && !FinishExport(*options.exportPath, exported, summary, out, err)) return 1;
  PrintSummary(out, summary);
  return 0;
}

}  // namespace kv
