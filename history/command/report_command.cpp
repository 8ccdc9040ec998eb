// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command/report_command.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <system_error>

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

// Written beside the target first and then put in its place, so that a failure
// leaves no half a file behind.
bool WriteFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write,
               std::ostream& err) {
  std::filesystem::path temporary = path;
  temporary += ".tmp-" + std::to_string(getpid());
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (file) write(file);
    file.flush();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      err << "kvadrum2: " << path.string()
          << ": kann nicht geschrieben werden / cannot be written\n";
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    err << "kvadrum2: " << path.string() << ": kann nicht geschrieben werden / cannot be written\n";
    return false;
  }
  return true;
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
    out << "  " << Printable(p.name) << ": " << Counted(p.exercises.size(), "Übung", "Übungen")
        << ", " << SharePercent(p.linesAccepted, p.linesAttempted)
        << " % richtig, beste Tempostufe " << p.bestTempo;
    if (!p.mistakes.empty())
      out << ", häufigster Fehler: " << MistakeName(p.mistakes.front().mistake);
    out << '\n';
  }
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
  if (options.csv) targets.push_back(*options.csv);
  for (const auto& target : targets) {
    if (IsOneOf(target, histories)) {
      err << "kvadrum2: " << target.string()
          << ": ist ein Verlauf und wird nicht überschrieben / is a history, not overwritten\n";
      return 2;
    }
  }

  std::vector<StoredExercise> exercises;
  ReportPage page;
  for (const auto& path : histories) {
    HistoryContents contents = ReadHistory(path, options.pupil);
    page.sources.push_back(path.string());
    if (!contents.problem.empty()) {
      err << "kvadrum2: " << contents.problem << '\n';
      page.problems.push_back(contents.problem);
    }
    for (StoredExercise& e : contents.exercises) exercises.push_back(std::move(e));
  }
  const ClassSummary summary = Summarise(exercises);
  page.summary = &summary;
  page.generated = GermanLocalTime(std::time(nullptr));

  if (options.html) {
    if (!WriteFile(
            output, [&](std::ostream& file) { WriteHtmlReport(file, page); }, err))
      return 1;
    out << "Bericht: " << output.string() << '\n';
  }
  if (options.csv) {
    if (!WriteFile(
            *options.csv, [&](std::ostream& file) { WriteAttemptsCsv(file, exercises); }, err)) {
      return 1;
    }
    out << "Export: " << options.csv->string() << '\n';
  }
  PrintSummary(out, summary);
  return 0;
}

}  // namespace kv
