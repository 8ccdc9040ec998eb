// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command/report_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <system_error>

#include "output/printable_text.h"
#include "output/whole_file.h"
#include "report/csv_export.h"
#include "report/html_report.h"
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

// Written whole or not at all; a failure is said with the reason.
bool WriteFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write,
               std::ostream& err) {
  WholeFileError error;
  if (WriteWholeStream(path.string(), write, error)) return true;
  err << "kvadrum2: " << PrintableText(path.string(), 200)
      << ": kann nicht geschrieben werden / cannot be written (" << error.reason << ")\n";
  return false;
}

// Every history once, in the order given: one file named twice, or under two
// names, is read once.
std::vector<std::filesystem::path> EachOnce(const std::vector<std::filesystem::path>& histories) {
  std::vector<std::filesystem::path> once;
  for (const auto& path : histories) {
    const bool seen = std::any_of(once.begin(), once.end(), [&path](const auto& other) {
      std::error_code error;
      if (std::filesystem::equivalent(other, path, error)) return true;
      const auto canonicalOther = std::filesystem::weakly_canonical(other, error);
      return !error && canonicalOther == std::filesystem::weakly_canonical(path, error) && !error;
    });
    if (!seen) once.push_back(path);
  }
  return once;
}

// Why the outputs cannot be written as asked, before anything is read: a
// history among them, one file for both, or a path that is no file.
std::string RefusedOutputs(const std::vector<std::filesystem::path>& targets,
                           const std::vector<std::filesystem::path>& histories) {
  for (const auto& target : targets) {
    const std::string shown = PrintableText(target.string(), 200);
    if (IsOneOf(target, histories)) {
      return shown +
             ": ist ein Verlauf und wird nicht überschrieben / is a history, not overwritten";
    }
    WholeFileError error;
    if (!CanWriteWholeFile(target.string(), error)) return shown + ": " + error.reason;
  }
  if (targets.size() == 2 && EachOnce(targets).size() == 1) {
    return PrintableText(targets.front().string(), 200) +
           ": dieselbe Datei für --output und --export / the same file for --output and --export";
  }
  return {};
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
    out << "  " << PrintableText(p.name, 64) << ": "
        << Counted(p.exercises.size(), "Übung", "Übungen") << ", "
        << SharePercent(p.linesAccepted, p.linesAttempted) << " % richtig, beste Tempostufe "
        << p.bestTempo;
    if (!p.mistakes.empty())
      out << ", häufigster Fehler: " << MistakeName(p.mistakes.front().mistake);
    out << '\n';
  }
}

}  // namespace

int RunReportCommand(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<std::filesystem::path> histories = EachOnce(options.histories);
  const bool named = !histories.empty();
  if (!named) {
    histories.push_back(DefaultHistoryPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
  }
  const std::filesystem::path output =
      options.output.value_or(std::filesystem::path(kDefaultReportFile));
  std::vector<std::filesystem::path> targets;
  if (options.html) targets.push_back(output);
  if (options.csv) targets.push_back(*options.csv);
  if (const std::string refused = RefusedOutputs(targets, histories); !refused.empty()) {
    err << "kvadrum2: " << refused << '\n';
    return 2;
  }

  std::vector<StoredExercise> exercises;
  ReportPage page;
  std::size_t unread = 0;
  for (const auto& path : histories) {
    HistoryContents contents = ReadHistory(path, options.pupil);
    page.sources.push_back(path.string());
    if (!contents.notice.empty()) err << "kvadrum2: " << contents.notice << '\n';
    if (!contents.problem.empty()) {
      ++unread;
      err << "kvadrum2: " << contents.problem << '\n';
      page.problems.push_back(contents.problem);
    }
    for (StoredExercise& e : contents.exercises) exercises.push_back(std::move(e));
  }
  // A history that was asked for by name and cannot be read is a failure; when
  // none could be read, no empty report replaces what may be there.
  if (named && unread == histories.size()) return 1;
  const ClassSummary summary = Summarise(exercises);
  page.summary = &summary;
  page.generated = GermanLocalTime(std::time(nullptr));

  if (options.html) {
    if (!WriteFile(
            output, [&](std::ostream& file) { WriteHtmlReport(file, page); }, err))
      return 1;
    out << "Bericht: " << PrintableText(output.string(), 200) << '\n';
  }
  if (options.csv) {
    if (!WriteFile(
            *options.csv, [&](std::ostream& file) { WriteAttemptsCsv(file, exercises); }, err)) {
      return 1;
    }
    out << "Export: " << PrintableText(options.csv->string(), 200) << '\n';
  }
  errno = 0;
  PrintSummary(out, summary);
  out.flush();
  if (!out) {
    err << "kvadrum2: Zusammenfassung nicht ausgegeben / summary not written: "
        << std::strerror(errno != 0 ? errno : EIO) << '\n';
    return 1;
  }
  return named && unread > 0 ? 1 : 0;
}

}  // namespace kv
