// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command/report_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <system_error>
#include <vector>

#include "command/line_export.h"
#include "module/report_libraries.h"
#include "output/printable_text.h"
#include "output/whole_file.h"
#include "report/html_report.h"
#include "report/html_text.h"
#include "report/local_time.h"
#include "report/report_model.h"
#include "store/history_file.h"
#include "store/history_reader.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// Names in the order of their bytes, where the German collation is not to be had.
const NameCollation& ByteOrder() {
  // Static, so the reference given out stays good without an owner.
  static const class final : public NameCollation {
   public:
    int Compare(std::string_view a, std::string_view b) const override { return a.compare(b); }
  } order;
  return order;
}

// Whether the export's name asks for a workbook: it ends in .xlsx, in any case.
bool IsWorkbookName(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // std::tolower is defined for unsigned char values only; a plain char may be negative for the
  // bytes of a letter such as ö.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".xlsx";
}

bool IsOneOf(const std::filesystem::path& file, const std::vector<std::filesystem::path>& others) {
  std::error_code error;
  for (const auto& other : others) {
    // For an output that does not exist yet, equivalent gives false, so it matches no history;
    // another spelling of an existing file, or a link to it, does match.
    if (std::filesystem::equivalent(file, other, error)) return true;
  }
  return false;
}

// Every history once, in the order given: one file named twice, or under two
// names, is read once.
std::vector<std::filesystem::path> EachOnce(const std::vector<std::filesystem::path>& histories) {
  std::vector<std::filesystem::path> once;
  for (const auto& path : histories) {
    // Two tests, because equivalent needs files that exist: it finds one file under two names,
    // hard links included. Paths still to be created are compared by their canonical spelling
    // instead, and an error in either conversion counts as different.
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
      return shown + ": " +
             Joined(
                 {"ist ein Verlauf und wird nicht überschrieben", "is a history, not overwritten"});
    }
    WholeFileError error;
    if (!CanWriteWholeFile(target.string(), error)) return shown + ": " + error.reason;
  }
  // EachOnce leaves one of the two when they name the same file, even if neither exists yet. With
  // a single output there is nothing to compare.
  if (targets.size() == 2 && EachOnce(targets).size() == 1) {
    return PrintableText(targets.front().string(), 200) + ": " +
           Joined({"dieselbe Datei für --output und --export",
                   "the same file for --output and --export"});
  }
  return {};
}

void CannotWrite(std::ostream& err, const std::filesystem::path& path, const std::string& reason) {
  err << "kvadrum2: " << PrintableText(path.string(), 200) << ": "
      << Bilingual{"kann nicht geschrieben werden", "cannot be written (" + reason + ")"} << '\n';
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
    out << "  " << PrintableText(p.name, 64);
    if (p.sourceShown) out << " (" << PrintableText(p.source, 200) << ")";
    out << ": " << Counted(p.exercises.size(), "Übung", "Übungen") << ", "
        << SharePercent(p.linesAccepted, p.linesAttempted) << " % richtig, beste Tempostufe "
        << p.bestTempo;
    // The first entry is printed as the most frequent one, so the mistakes must come sorted by
    // count.
    if (!p.mistakes.empty())
      out << ", häufigster Fehler: " << MistakeName(p.mistakes.front().mistake);
    out << '\n';
  }
}

void ReportSharedNames(std::ostream& err, const ClassSummary& summary) {
  for (const std::string& name : summary.sharedNames) {
    err << "kvadrum2: \"" << PrintableText(name, 64) << "\" "
        << Bilingual{"steht in mehreren Verläufen: eine Zeile je Datei",
                     "is in several histories: one row for each file"}
        << '\n';
  }
}

// The day the advice looks back from: today, or the period's end before it.
int64_t AdviceDay(std::time_t now, const ReportPeriod& period) {
  // Flooring drops the time of day: a moment at day 20000.75 gives 20000. A period ending on day
  // 19990 then gives 19990, while one ending on day 20005 leaves 20000, so the advice does not
  // look back from a day still to come.
  int64_t today = 0;
  if (const auto day = DayNumber(LocalIsoTime(now))) today = static_cast<int64_t>(std::floor(*day));
  if (period.until) {
    if (const auto until = DateDayNumber(*period.until)) today = std::min(today, *until);
  }
  return today;
}

// One pass over every history, into the figures and, where asked for, the
// export; a file that cannot be read is said on standard error and on the page.
class HistoryPass {
 public:
  // The options and the error stream are kept by reference and must outlive the pass; the list of
  // histories is its own.
  HistoryPass(const ReportOptions& options, std::vector<std::filesystem::path> histories,
              bool named, std::ostream& err)
      : options_(options), histories_(std::move(histories)), named_(named), err_(err) {}

  // Reads them all once; the summary in German order.
  const ClassSummary& Run(LineExport* exported) {
    // Meant to run once: a second run would list the sources again and count unread files twice.
    // RunReportCommand asks Done() before it starts a run of its own.
    ReportBuilder builder(options_.period);
    for (std::size_t i = 0; i < histories_.size(); ++i) {
      const std::string source = histories_[i].string();
      // The index i stands for the history in the builder, here and in Add, so both must use the
      // same one.
      builder.NameSource(i, source);
      page_.sources.push_back(source);
      const HistoryRead read =
          StreamHistory(histories_[i], options_.pupil, [&](const StoredExercise& e) {
            // An exercise goes to the export only when the builder takes it, so the export and the
            // figures cover the same exercises. Without an export the builder still gets them all.
            if (builder.Add(e, i) && exported != nullptr) exported->Add(e, source);
          });
      if (!read.notice.empty()) err_ << "kvadrum2: " << read.notice << '\n';
      // A notice is merely passed on; a problem also counts the history as unread. Either way the
      // loop goes on to the next one.
      if (!read.problem.empty()) {
        ++unread_;
        err_ << "kvadrum2: " << read.problem << '\n';
        page_.problems.push_back(read.problem);
      }
    }
    std::string missing;
    const std::unique_ptr<NameCollation> collation = LoadGermanCollation(missing);
    if (!collation) {
      err_ << "kvadrum2: " << missing << " ("
           << Bilingual{"Namen nach ihren Bytes geordnet", "names in the order of their bytes"}
           << ")\n";
    }
    // Finish is called on an rvalue and uses the builder up, so it comes after the last history.
    summary_ = std::move(builder).Finish(collation ? *collation : ByteOrder());
    return *summary_;
  }
  bool Done() const { return summary_.has_value(); }
  // Histories asked for by name, none of which could be read: nothing replaces
  // what the outputs may hold.
  bool NoneRead() const { return named_ && unread_ == histories_.size(); }
  // Of two named histories with one unreadable, NoneRead is false and this is true: the outputs
  // are written, yet the command ends with a failure. For the default history both stay false.
  bool SomeUnread() const { return named_ && unread_ > 0; }
  ReportPage& Page() { return page_; }
  // Needs a finished Run; before it the optional is empty.
  const ClassSummary& Summary() const { return *summary_; }

 private:
  const ReportOptions& options_;
  std::vector<std::filesystem::path> histories_;
  bool named_;
  std::ostream& err_;
  ReportPage page_;
  std::size_t unread_ = 0;
  std::optional<ClassSummary> summary_;
};

// libxlsxwriter writes a workbook to a file by its name: a temporary one of its
// own beside the target (made exclusively), whose bytes then fill the whole file.
bool WriteWorkbook(const std::filesystem::path& target, std::FILE* file, HistoryPass& pass,
                   std::string& error) {
  // mkstemp replaces the six X in place, so from here on name holds the real path.
  std::string name = target.string() + ".xlsx-XXXXXX";
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) {
    error = std::strerror(errno);
    return false;
  }
  // Only the name is needed, as the library opens the file itself.
  close(descriptor);
  // Removes the temporary file on every return. It is declared before lines and so destroyed after
  // it: a WorkbookExport dropped unfinished still closes its workbook, which writes to this name.
  const std::unique_ptr<std::string, void (*)(std::string*)> removed(
      &name, [](std::string* path) { std::remove(path->c_str()); });
  const std::unique_ptr<LineExport> lines = LoadWorkbookExport(name, error);
  if (!lines) return false;
  const ClassSummary& summary = pass.Run(lines.get());
  // When nothing could be read, Finish is skipped and error stays empty. Otherwise Finish must
  // come before the file is opened below, because the workbook is put together only when it is
  // closed.
  if (pass.NoneRead() || !lines->Finish(summary, error)) return false;
  std::FILE* book = std::fopen(name.c_str(), "rb");
  if (book == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  std::size_t got = 0;
  bool copied = true;
  // Copies in pieces of 65536 bytes: a book of 150000 bytes takes 65536, 65536 and 18928. A short
  // write ends the loop.
  while (copied && (got = std::fread(buffer.data(), 1, buffer.size(), book)) > 0) {
    copied = std::fwrite(buffer.data(), 1, got, file) == got;
  }
  // fread gives 0 both at the end and on a read error; only ferror tells a cut-off copy from a
  // whole one.
  copied = copied && std::ferror(book) == 0;
  std::fclose(book);
  if (!copied) error = Joined({"Schreibfehler", "write error"});
  return copied;
}

// The export, whole or not at all, while the histories are read; false when it
// was not written (said on standard error unless no history could be read).
bool WriteExport(const ReportOptions& options, HistoryPass& pass, std::ostream& err) {
  const std::filesystem::path& path = *options.exportPath;
  std::string reason;
  WholeFileError error;
  bool written = false;
  if (IsWorkbookName(path)) {
    written = WriteWholeFile(
        path.string(), [&](std::FILE* file) { return WriteWorkbook(path, file, pass, reason); },
        error);
  } else {
    written = WriteWholeStream(
        path.string(),
        [&](std::ostream& file) {
          const std::unique_ptr<LineExport> lines = MakeCsvExport(file, options.csvDialect);
          const ClassSummary& summary = pass.Run(lines.get());
          // The callback returns nothing, so a failed stream is its way to report that the file
          // must not be kept.
          if (pass.NoneRead() || !lines->Finish(summary, reason)) file.setstate(std::ios::failbit);
        },
        error);
  }
  // The reason from inside the callback is the more exact one and goes first; error.reason serves
  // when the callback gave none. With no history read, Run has already said why.
  if (!written && !pass.NoneRead()) CannotWrite(err, path, reason.empty() ? error.reason : reason);
  return written;
}

}  // namespace

// Refuses bad outputs before reading, then lets the export drive the single pass over the
// histories, and only afterwards builds the page from the collected figures. A failed export
// therefore ends the command before the HTML report is touched.
ExitCode RunReportCommand(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<std::filesystem::path> histories = EachOnce(options.histories);
  const bool named = !histories.empty();
  // Taken before the default is added, since a default history that cannot be read must not count
  // as a failure.
  if (!named) {
    histories.push_back(DefaultHistoryPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
  }
  const std::filesystem::path output =
      options.output.value_or(std::filesystem::path(kDefaultReportFile));
  std::vector<std::filesystem::path> targets;
  // Only outputs that were asked for are tested; the default report name does not matter without
  // html.
  if (options.html) targets.push_back(output);
  if (options.exportPath) targets.push_back(*options.exportPath);
  if (const std::string refused = RefusedOutputs(targets, histories); !refused.empty()) {
    err << "kvadrum2: " << refused << '\n';
    return ExitCode::BadUsage;
  }

  HistoryPass pass(options, histories, named, err);
  if (options.exportPath && !WriteExport(options, pass, err)) return ExitCode::Failure;
  // Without an export nothing has read the histories yet.
  if (!pass.Done()) pass.Run(nullptr);
  if (pass.NoneRead()) return ExitCode::Failure;
  const ClassSummary& summary = pass.Summary();
  ReportSharedNames(err, summary);
  // Read once, so that the page's time stamp and the day of its advice come from the same moment.
  const std::time_t now = options.now.value_or(std::time(nullptr));
  ReportPage& page = pass.Page();
  // The page points into the pass, which holds both and lives to the end of this function.
  page.summary = &summary;
  page.generated = GermanLocalTime(now);
  page.period = options.period;
  page.today = AdviceDay(now, options.period);

  if (options.html) {
    WholeFileError error;
    if (!WriteWholeStream(
            output.string(), [&](std::ostream& file) { WriteHtmlReport(file, page); }, error)) {
      CannotWrite(err, output, error.reason);
      return ExitCode::Failure;
    }
    out << "Bericht: " << PrintableText(output.string(), 200) << '\n';
  }
  if (options.exportPath)
    out << "Export: " << PrintableText(options.exportPath->string(), 200) << '\n';
  // Cleared so that a failure below is not explained by an older error; if the stream fails
  // without setting errno, EIO stands in.
  errno = 0;
  PrintSummary(out, summary);
  // Brings out a failure still hidden in the buffer, such as a full disk behind a redirection. The
  // report and the export are already in place by then, but the command still ends with a failure.
  out.flush();
  if (!out) {
    err << "kvadrum2: " << Bilingual{"Zusammenfassung nicht ausgegeben", "summary not written"}
        << ": " << std::strerror(errno != 0 ? errno : EIO) << '\n';
    return ExitCode::Failure;
  }
  return pass.SomeUnread() ? ExitCode::Failure : ExitCode::Success;
}

}  // namespace kv
