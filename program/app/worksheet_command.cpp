// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "app/worksheet_command.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <ostream>
#include <sstream>

#include "command_line/command_line.h"
#include "exercise/random.h"
#include "output/printable_text.h"
#include "output/whole_file.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// Builds one worksheet from a seed and delivers it as text on a stream, or as text or PDF in a
// file. RunWorksheetCommand takes the seed from the command line or else from the clock, seeds the
// generator before MakeWorksheet uses it and keeps the seed as the sheet's number. For a file,
// Document first builds the whole content in memory, so a failed typesetting ends the command
// before the output file is touched. The caller must have set worksheetArea, because it is
// dereferenced without a test.
uint64_t SeedOf(const CommandLine& commandLine) {
  if (commandLine.seed) return *commandLine.seed;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // Dividing the nanoseconds by ten million gives hundredths of a second: 987654321 becomes 98.
  return SeedFromTimeOfDay(local.tm_hour, local.tm_min, local.tm_sec,
                           static_cast<int>(now.tv_nsec / 10000000));
}

// The file's content: the PDF or the text form. False after its message.
bool Document(const CommandLine& commandLine, const Worksheet& sheet,
              const WorksheetTypesetter& typesetPdf, std::ostream& err, std::string& bytes,
              ExitCode& exitCode) {
  if (!OutputIsPdf(commandLine)) {
    std::ostringstream text;
    WriteWorksheet(text, sheet);
    bytes = text.str();
    return true;
  }
  // An empty std::function tests false here; calling it would throw std::bad_function_call.
  if (!typesetPdf) {
    err << "kvadrum2: --output: "
        << Bilingual{"dieser Build schreibt kein PDF", "this build writes no PDF"} << '\n';
    exitCode = ExitCode::BadUsage;
    return false;
  }
  std::string error;
  if (!typesetPdf(sheet, commandLine.paper.value_or(Paper::A4), bytes, error)) {
    err << "kvadrum2: " << error << '\n';
    exitCode = ExitCode::Failure;
    return false;
  }
  return true;
}

}  // namespace

ExitCode RunWorksheetCommand(const CommandLine& commandLine, std::ostream& out, std::ostream& err,
                             const WorksheetTypesetter& typesetPdf) {
  RandomGenerator random;
  const uint64_t seed = SeedOf(commandLine);
  random.Seed(seed);
  Worksheet sheet =
      MakeWorksheet(*commandLine.worksheetArea,
                    commandLine.worksheetCount.value_or(kDefaultWorksheetCount), random);
  sheet.sheetNumber = seed;
  if (!commandLine.output) {
    // Cleared so that a value left by an earlier call is not reported as the cause. If the stream
    // fails and errno is still 0, EIO takes its place.
    errno = 0;
    WriteWorksheet(out, sheet);
    // The flush comes before the test of the stream: text still in the buffer could otherwise fail
    // to be written after success was returned.
    out.flush();
    if (out) return ExitCode::Success;
    const int failure = errno != 0 ? errno : EIO;
    err << "kvadrum2: " << Bilingual{"Arbeitsblatt nicht geschrieben", "worksheet not written"}
        << ": " << std::strerror(failure) << '\n';
    return ExitCode::Failure;
  }
  std::string bytes;
  ExitCode exitCode = ExitCode::Success;
  if (!Document(commandLine, sheet, typesetPdf, err, bytes, exitCode)) return exitCode;
  WholeFileError error;
  if (!WriteWholeFile(*commandLine.output, bytes, error)) {
    err << "kvadrum2: --output=" << PrintableText(*commandLine.output) << ": " << error.reason
        << '\n';
    return ExitCode::BadUsage;
  }
  return ExitCode::Success;
}

}  // namespace kv
