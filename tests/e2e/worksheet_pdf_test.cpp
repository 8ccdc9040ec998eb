// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The printed worksheet: what pdftotext, pdffonts and pdfinfo (poppler-utils)
// find in the PDF the executable writes, how many pages the widest sheets take,
// and the safe writing of the output file.

#include "pdf/worksheet_pdf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/worksheet_command.h"
#include "command_line/command_line.h"
#include "exercise/level_mix.h"
#include "exercise/random.h"
#include "exercise/worksheet.h"
#include "pdf/document_date.h"
#include "support/files/temp_dir.h"
#include "support/machine/program_run.h"

namespace kv::test {
namespace {

// Standard output of a command whose words need no quoting beyond '...'.
std::string ToolOutput(const std::vector<std::string>& words) {
  std::string command;
  for (const std::string& word : words) command += "'" + word + "' ";
  // The pipe carries standard output only; folding the error stream into it puts a tool's
  // complaint, or the shell's about a missing tool, into the failure message below.
  command += "2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  // A read may return less than a full buffer, so exactly n bytes are appended; zero ends the loop
  // at the end of the output.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  // Closing the pipe waits for the command and yields its wait status, which is 0 only after a
  // normal exit with code 0. A failure is recorded but the output is still returned, since a
  // function with a return value cannot use ASSERT.
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << command << "\n" << output << "(poppler-utils installed?)";
  return output;
}

// Empty parts between separators are kept, but a separator at the very end adds none: "a\n\nb\n"
// gives a, an empty part and b. Empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// A term as pdftotext reads it: exponents as plain digits, minus signs as U+2212.
std::string Extracted(const TermText& term) {
  std::string text;
  for (const char c : term.chars) {
    const auto byte = static_cast<uint8_t>(c);
    if (IsExponentCode(byte)) {
      // Adding to '0' yields one digit, so this holds for exponents 0 to 9: an exponent of 2
      // becomes a plain 2 right after its base.
      text += static_cast<char>('0' + ExponentOf(byte));
    } else if (c == '-') {
      text += "\u2212";
    } else {
      text += c;
    }
  }
  return text;
}

// Rebuilds in the test process the sheet the executable draws for the same area, count and seed,
// so that its printed text can be compared term by term. The seed also serves as the sheet number,
// which the page header shows.
Worksheet SheetFor(int area, int count, uint64_t seed) {
  RandomGenerator random;
  random.Seed(seed);
  Worksheet sheet = MakeWorksheet(area, count, random);
  sheet.sheetNumber = seed;
  return sheet;
}

ProgramRun RunWorksheet(const std::vector<std::string>& args) {
  RunRequest request;
  request.headless = false;
  request.args = args;
  return RunProgram(request);
}

// The lines of a part's pages without their header and footer, and the page
// numbers its footers give.
struct PartText {
  std::vector<std::string> lines;
  std::vector<std::string> footers;
};

// Compares whole lines, never parts of them, so a task that merely contains one of these texts is
// kept. The shortage note may be empty, which is harmless here because empty lines are dropped
// anyway.
bool IsFurniture(const std::string& line, const Worksheet& sheet) {
  const std::string area(AreaName(sheet.area));
  const std::vector<std::string> fixed = {"KVADRUM 2 – Arbeitsblatt",
                                          "KVADRUM 2 – Lösungen",
                                          "Trainingsgebiet: " + area,
                                          area,
                                          "Name:",
                                          "Datum:",
                                          ShortageNote(sheet)};
  return line.empty() || std::ranges::find(fixed, line) != fixed.end() ||
         line == "Trainingsgebiet " + std::to_string(sheet.area) + " · Blatt-Nr. " +
                     std::to_string(sheet.sheetNumber);
}

// Reads the half-open page range from begin to end, so the key's first page can serve as the end
// of the tasks and the start of the answers. Lines keep their page order.
PartText ReadPart(const std::vector<std::string>& pages, std::size_t begin, std::size_t end,
                  const Worksheet& sheet) {
  PartText part;
  for (std::size_t page = begin; page < end; ++page) {
    for (const std::string& line : Split(pages[page], '\n')) {
      // Footers are picked out first because IsFurniture does not know them; they would otherwise
      // end up among the tasks.
      if (line.find(" · Seite ") != std::string::npos) {
        part.footers.push_back(line);
      } else if (!IsFurniture(line, sheet)) {
        part.lines.push_back(line);
      }
    }
  }
  return part;
}

// Turns line breaks into single spaces, so a comparison does not depend on where a long term was
// wrapped: "1. x2" and "=" on two lines equal "1. x2 =" on one.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

// Numbers must run from 1 to the part's own page count, so the key starts again at 1: the second
// of three is "Seite 2 von 3". An empty list passes here; the caller's sum of footers against
// pages catches that.
void ExpectFootersCount(const std::vector<std::string>& footers, const std::string& label) {
  for (std::size_t i = 0; i < footers.size(); ++i) {
    EXPECT_EQ(footers[i], label + " · Seite " + std::to_string(i + 1) + " von " +
                              std::to_string(footers.size()));
  }
}

// Every task in order on the task pages, with nothing of its answer there; the
// key from a new page on with every task and answer in order.
TEST(WorksheetPdf, TextHoldsEveryTaskThenEveryAnswerFromTheKeysFirstPage) {
  struct Case {
    int area;
    int count;
    uint64_t seed;
  };
  for (const Case c : {Case{1, 20, 1234}, Case{7, 20, 1234}, Case{3, 1000, 5}, Case{7, 1000, 5},
                       Case{5, 333, 8}}) {
    SCOPED_TRACE("area " + std::to_string(c.area) + " count " + std::to_string(c.count));
    const std::string pdf = NewTestDir("sheet") / "blatt.pdf";
    const ProgramRun run =
        RunWorksheet({"--worksheet=" + std::to_string(c.area), "--count=" + std::to_string(c.count),
                      "--seed=" + std::to_string(c.seed), "--output=" + pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const Worksheet sheet = SheetFor(c.area, c.count, c.seed);

    std::vector<std::string> pages = Split(ToolOutput({"pdftotext", pdf, "-"}), '\f');
    // pdftotext ends every page with a form feed, so what follows the last one is no page. Left
    // in, it would make the page count one higher than the number of footers.
    if (!pages.empty() && pages.back().find_first_not_of("\n") == std::string::npos) {
      pages.pop_back();
    }
    // Searching backwards from position 0 tests for a beginning, so the key's heading has to open
    // a page; one placed below the last tasks would not be found.
    const auto key = std::ranges::find_if(pages, [](const std::string& page) {
      return page.rfind("KVADRUM 2 – Lösungen\n", 0) == 0;
    });
    ASSERT_NE(key, pages.end());
    const auto keyPage = static_cast<std::size_t>(key - pages.begin());
    const PartText tasks = ReadPart(pages, 0, keyPage, sheet);
    const PartText answers = ReadPart(pages, keyPage, pages.size(), sheet);

    std::vector<std::string> expectedTasks;
    std::vector<std::string> expectedKey;
    for (std::size_t i = 0; i < sheet.exercises.size(); ++i) {
      // Numbers start at 1, and both parts use the same numbered task. The task page must stop at
      // the equals sign; since the joined texts are compared for equality, an answer printed there
      // fails the test.
      const std::string task = std::to_string(i + 1) + ". " + Extracted(sheet.exercises[i].task);
      expectedTasks.push_back(task + " =");
      expectedKey.push_back(task + " = " + Extracted(sheet.exercises[i].expected));
    }
    EXPECT_EQ(Joined(tasks.lines), Joined(expectedTasks));
    EXPECT_EQ(Joined(answers.lines), Joined(expectedKey));
    ExpectFootersCount(tasks.footers, "Aufgaben");
    ExpectFootersCount(answers.footers, "Lösungen");
    // Together with the numbering check this demands a footer on every page, on task pages and key
    // pages alike.
    EXPECT_EQ(tasks.footers.size() + answers.footers.size(), pages.size());
    const std::string note = ShortageNote(sheet);
    if (!note.empty()) {
      // IsFurniture has removed the note from the compared lines, so its presence is checked
      // separately: on a line of its own on the key's first page.
      EXPECT_NE(pages[keyPage].find("\n" + note + "\n"), std::string::npos);
    }
  }
}

TEST(WorksheetPdf, EmbedsEveryFontItUses) {
  const std::string pdf = NewTestDir("fonts") / "blatt.pdf";
  ASSERT_EQ(RunWorksheet({"--worksheet=6", "--seed=3", "--output=" + pdf}).exitCode, 0);
  const std::vector<std::string> lines = Split(ToolOutput({"pdffonts", pdf}), '\n');
  // The first two lines are the table's heading and rule. Without this minimum, a PDF with no
  // fonts would pass because the loop below would have nothing to check.
  ASSERT_GE(lines.size(), 4u) << "a heading, a rule and the regular and bold fonts";
  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::istringstream row(lines[i]);
    std::string name;
    row >> name;
    // Searched for rather than compared, because the name of a subset font carries a prefix of
    // letters and a plus sign.
    EXPECT_NE(name.find("DejaVuSans"), std::string::npos) << lines[i];
    // The two neighbouring columns say whether the font is embedded and whether it is a subset;
    // both have to be yes.
    EXPECT_NE(lines[i].find(" yes yes "), std::string::npos) << "not embedded: " << lines[i];
  }
}

TEST(WorksheetPdf, PaperChoosesThePageSize) {
  const std::filesystem::path dir = NewTestDir("paper");
  struct Case {
    std::vector<std::string> paper;
    std::string size;
  };
  // With no paper option the sheet is A4: 210 mm is 210 / 25.4 * 72 = 595.276 points. Letter is
  // 8.5 by 11 inches, so 612 by 792. The capital .PDF in the file name must select the PDF form as
  // well.
  for (const Case& c : {Case{{}, "595.276 x 841.89 pts (A4)"}, Case{{"--paper=a4"}, "(A4)"},
                        Case{{"--paper=letter"}, "612 x 792 pts (letter)"}}) {
    std::vector<std::string> args = {"--worksheet=2", "--seed=1",
                                     "--output=" + (dir / "blatt.PDF").string()};
    args.insert(args.end(), c.paper.begin(), c.paper.end());
    ASSERT_EQ(RunWorksheet(args).exitCode, 0);
    EXPECT_NE(ToolOutput({"pdfinfo", (dir / "blatt.PDF").string()}).find(c.size), std::string::npos)
        << c.size;
  }
}

TEST(WorksheetPdf, CreationDateFromSourceDateEpoch) {
  struct Case {
    const char* value;
    bool valid;
    const char* date;
  };
  // Unset and empty both mean no date and are no error. The largest value accepted is the last
  // second of the year 9999; one more is refused, as is a number too large for 64 bits. Signs,
  // leading blanks and trailing letters are refused although the C number parsers would let them
  // through.
  const std::vector<Case> cases = {
      {nullptr, true, ""},
      {"", true, ""},
      {"0", true, "1970-01-01T00:00:00Z"},
      {"1798761600", true, "2027-01-01T00:00:00Z"},
      {"253402300799", true, "9999-12-31T23:59:59Z"},
      {"253402300800", false, ""},
      {"99999999999999999999", false, ""},
      {"-1", false, ""},
      {"+5", false, ""},
      {" 5", false, ""},
      {"12x", false, ""},
      {"soon", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
    // Starts with a text no case expects, which proves that every call sets the date, and that a
    // refused value leaves it empty.
    std::string date = "before";
    std::string error;
    EXPECT_EQ(PdfCreationDate(c.value, date, error), c.valid);
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(error.empty(), c.valid) << error;
  }
}

// With SOURCE_DATE_EPOCH the same sheet printed a second later has every byte
// alike, and the document names its author, subject and keywords; a value that
// is no number of seconds prints nothing.
TEST(WorksheetPdf, TheSameSheetTwiceGivesTheSameBytes) {
  const std::filesystem::path dir = NewTestDir("reproducible");
  // Set in the test's own process, from which the programs started below inherit it.
  ASSERT_EQ(::setenv("SOURCE_DATE_EPOCH", "1798761600", 1), 0);
  const std::vector<std::string> sheet = {"--worksheet=7", "--seed=42"};
  std::vector<std::string> first = sheet;
  first.push_back("--output=" + (dir / "1.pdf").string());
  std::vector<std::string> second = sheet;
  second.push_back("--output=" + (dir / "2.pdf").string());
  ASSERT_EQ(RunWorksheet(first).exitCode, 0);
  // Longer than one second, so a time taken from the clock in whole seconds would differ between
  // the two files.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  ASSERT_EQ(RunWorksheet(second).exitCode, 0);
  EXPECT_EQ(ReadFile((dir / "1.pdf").string()), ReadFile((dir / "2.pdf").string()));
  const std::string info = ToolOutput({"pdfinfo", "-isodates", (dir / "1.pdf").string()});
  for (const char* line : {"CreationDate:    2027-01-01T00:00:00Z", "Author:          KVADRUM 2",
                           "Subject:         Quadrieren von Monomen und Binomen: Binome / "
                           "Profis, Blatt-Nr. 42",
                           "Keywords:        Arbeitsblatt, Quadrieren, Binome, Monome, Binome / "
                           "Profis"}) {
    EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
  }

  ASSERT_EQ(::setenv("SOURCE_DATE_EPOCH", "next week", 1), 0);
  std::vector<std::string> refused = sheet;
  refused.push_back("--output=" + (dir / "3.pdf").string());
  // The refused run has to come before the variable is removed; removing it right afterwards keeps
  // the bad value away from later tests in the same process.
  const ProgramRun run = RunWorksheet(refused);
  ::unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("SOURCE_DATE_EPOCH=next week"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "3.pdf"));
}

// Counts page objects in the raw bytes, so it needs them uncompressed and spelled with exactly
// this spacing.
std::size_t PageCount(const std::string& pdf) {
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1)) {
    // The page tree's own node, "/Type /Pages", begins with the same 11 characters; comparing 12
    // tells it apart from a page.
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

// The 20 exercises of an area with the longest answers, from many draws.
Worksheet WidestSheet(int area) {
  RandomGenerator random;
  // A fixed seed gives the same draws, and so the same widest sheet, on each run.
  random.Seed(99);
  std::vector<SheetLine> lines(20000);
  for (SheetLine& line : lines) {
    MakeExerciseLine(ChooseExerciseKind(static_cast<char>('0' + area), random), random, line);
  }
  // Longest first, by the characters of task and answer together, since the key prints both on one
  // entry. Equal exercises are not removed, so one may fill several of the 20 places.
  std::ranges::sort(lines, [](const SheetLine& a, const SheetLine& b) {
    return a.task.chars.size() + a.expected.chars.size() >
           b.task.chars.size() + b.expected.chars.size();
  });
  Worksheet sheet;
  sheet.area = area;
  sheet.requested = 20;
  sheet.exercises.assign(lines.begin(), lines.begin() + 20);
  return sheet;
}

// 20 exercises fit one task page and one key page, on A4 and letter, the widest
// of every area as well as drawn sheets.
TEST(WorksheetPdf, TwentyExercisesFitOnePage) {
  for (int area = 1; area <= 7; ++area) {
    // Each area is tried with four sheets, the widest and three drawn ones, on both papers: 7 * 4
    // * 2 = 56 documents, typeset in this process without starting the executable.
    std::vector<Worksheet> sheets = {WidestSheet(area)};
    for (uint64_t seed = 1; seed <= 3; ++seed) sheets.push_back(SheetFor(area, 20, seed));
    for (const Paper paper : {Paper::A4, Paper::Letter}) {
      for (const Worksheet& sheet : sheets) {
        SCOPED_TRACE("area " + std::to_string(area) + (paper == Paper::A4 ? " A4" : " letter"));
        std::string pdf;
        std::string error;
        ASSERT_TRUE(TypesetWorksheetPdf(sheet, paper, pdf, error)) << error;
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        // One page of tasks and one of answers; a single line too many in either part would make
        // three.
        EXPECT_EQ(PageCount(pdf), 2u);
      }
    }
  }
}

std::vector<std::string> FolderContents(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order, so the names are sorted to be comparable with a
  // fixed list.
  std::ranges::sort(names);
  return names;
}

TEST(WorksheetOutput, UnwritableTargetsGiveAMessageAndLeaveNoFile) {
  const std::filesystem::path dir = NewTestDir("unwritable");
  std::filesystem::create_directory(dir / "folder.pdf");
  // A folder that does not exist, a target that is itself a folder, a place where the system lets
  // nobody create files, and a name ending in a slash: each can fail at a different step of
  // writing.
  for (const std::string& target :
       {(dir / "missing" / "blatt.pdf").string(), (dir / "folder.pdf").string(),
        std::string("/proc/blatt.pdf"), (dir / "folder.pdf/").string()}) {
    SCOPED_TRACE(target);
    const ProgramRun run = RunWorksheet({"--worksheet=4", "--output=" + target});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.rfind("kvadrum2: --output=" + target + ": ", 0), 0u) << run.err;
    // Exactly one line break: one message for each failure, with nothing printed after it.
    EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // Lists the whole folder, so a temporary file left behind by a failed attempt would show up too.
  EXPECT_EQ(FolderContents(dir), (std::vector<std::string>{"folder.pdf"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder.pdf"));
}

// A file is replaced only by a whole new one, with the permissions a new file
// gets, and the text form goes into any file not named .pdf.
TEST(WorksheetOutput, ReplacesTheFileWholeAndWritesTextIntoOtherNames) {
  const std::filesystem::path dir = NewTestDir("replace");
  const std::string pdf = (dir / "blatt.pdf").string();
  { std::ofstream(pdf) << "old"; }
  ASSERT_EQ(RunWorksheet({"--worksheet=5", "--seed=2", "--output=" + pdf}).exitCode, 0);
  EXPECT_EQ(ReadFile(pdf).rfind("%PDF-", 0), 0u);
  // The end marker is the last thing in a PDF; finding it in the final six bytes shows that the
  // document was written to its end and nothing of an older file follows.
  EXPECT_EQ(ReadFile(pdf).substr(ReadFile(pdf).size() - 6), "%%EOF\n");
  const std::string text = (dir / "blatt.txt").string();
  ASSERT_EQ(RunWorksheet({"--worksheet=5", "--seed=2", "--output=" + text}).exitCode, 0);
  // The same seed without an output option prints to standard output, so the file must hold
  // exactly that text.
  EXPECT_EQ(ReadFile(text), RunWorksheet({"--worksheet=5", "--seed=2"}).out);
  EXPECT_EQ(FolderContents(dir), (std::vector<std::string>{"blatt.pdf", "blatt.txt"}));
  struct stat info {};
  ASSERT_EQ(::stat(text.c_str(), &info), 0);
  // The mask can only be read by setting a new one, so it is set to 0 and put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a mask of 022 this is 0644. A file created with private permissions, as mkstemp does with
  // 0600, and then renamed into place would fail here unless they were widened.
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

// A build without the print library (the browser's) refuses a PDF in so many words.
TEST(WorksheetOutput, ABuildWithoutTypesetterRefusesAPdf) {
  const std::filesystem::path dir = NewTestDir("no-typesetter");
  CommandLine line;
  std::string error;
  // The option itself parses without complaint; the refusal comes only from the command that would
  // have to write the file.
  ASSERT_TRUE(
      ParseCommandLine({"--worksheet=1", "--output=" + (dir / "a.pdf").string()}, line, error));
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunWorksheetCommand(line, out, err), ExitCode::BadUsage);
  EXPECT_EQ(err.str(),
            "kvadrum2: --output: dieser Build schreibt kein PDF / this build writes no PDF\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// The executable loads the typesetter from its own folder: a copy of it without
// the module there says so, writes nothing, and ends with 1 as for a failed
// typeset; beside the module it prints.
TEST(WorksheetOutput, ThePrintModuleIsLoadedFromBesideTheExecutable) {
  const std::filesystem::path dir = NewTestDir("module");
  const std::filesystem::path alone = dir / "kvadrum2";
  // Copying keeps the file's permissions, so the copy can be run.
  std::filesystem::copy_file(KVADRUM_BINARY, alone);
  // The shell sends the error output to a file beside the copy, because std::system returns only a
  // status. The same command is run again below, so the module's presence is all that differs.
  const std::string command = alone.string() +
                              " --worksheet=1 --output=" + (dir / "a.pdf").string() + " 2>" +
                              (dir / "err.txt").string();
  const int status = std::system(command.c_str());
  // The value is a wait status, not the exit code: an exit with 1 is stored as 256 on Linux, so it
  // has to be unpacked. Zero means success in either form, which is why the second run is compared
  // directly.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(ReadFile((dir / "err.txt").string()).find("PDF printing not available"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.pdf"));

  std::filesystem::copy_file(
      std::filesystem::path(KVADRUM_BINARY).parent_path() / "kvadrum2-print.so",
      dir / "kvadrum2-print.so");
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "a.pdf"));
}

}  // namespace
}  // namespace kv::test
