// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The real program's --report and --export over scripted histories of several
// pupils and days, read back as a browser and a spreadsheet would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "command/german_collation.h"
#include "command/report_command.h"
#include "report/csv_export.h"
#include "report/html_text.h"
#include "report/report_model.h"
#include "store/history_file.h"
#include "store/history_reader.h"
#include "store/sqlite_handle.h"
#include "support/files/temp_dir.h"
#include "support/history/scripted_history.h"
#include "support/machine/program_run.h"

namespace kv {
namespace {

using test::ProgramRun;
using test::ReadFile;

// RFC 4180 records, each a list of fields.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  // One record holding one empty field stands ready from the start, so back().back() is valid at
  // the first character, and a new field or record is opened as soon as its separator is read. For
  // example, a,"b""c" and a line end give the fields a and b"c.
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Taken anew for each character, since adding a field or a record below can move the strings
    // and would leave an older reference dangling.
    std::string& field = records.back().back();
    if (quoted) {
      // The pair must be tested before the single quote: two quotes inside a quoted field stand
      // for one and the field goes on, while a lone one ends the quoting. Commas and line ends
      // inside quotes fall through to the last branch and stay part of the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      // A comma opens the next field even if nothing follows it, so "a," gives two fields, the
      // second one empty.
      records.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // Steps over the line feed of the pair. A carriage return or a line feed standing alone
      // outside quotes is no record end and is kept as text.
      ++i;
      records.emplace_back(1);
    } else {
      field += c;
    }
  }
  // The line end after the last record has already opened another one with a single empty field,
  // which is dropped here. Text without that final line end keeps its last record, and empty text
  // gives no records at all.
  if (records.back().size() == 1 && records.back()[0].empty()) records.pop_back();
  return records;
}

// Takes off one leading apostrophe, so that a cell such as '-2ab compares equal to the stored
// -2ab. Further apostrophes stay, and a field without one comes back unchanged.
std::string Unescaped(const std::string& field) {
  return !field.empty() && field[0] == '\'' ? field.substr(1) : field;
}

// kvadrum2 with these options and no headless run.
ProgramRun RunCommand(const std::vector<std::string>& args) {
  test::RunRequest request;
  request.headless = false;
  request.args = args;
  return test::RunProgram(request);
}

struct ScriptedClass {
  std::filesystem::path dir;
  std::filesystem::path first;   // lea and <script>alert(1)</script>
  std::filesystem::path second;  // Jürgen
};

// Writes two histories into a fresh directory. The same script object serves both: the second
// keeps the six days and changes the pupil and the seed. The tests below count on 12 exercises for
// each pupil and 12 lines for each exercise, so a change to the script changes their expected
// figures.
ScriptedClass WriteClass() {
  ScriptedClass c{test::NewTestDir("report"), {}, {}};
  c.first = c.dir / "klasse-a.sqlite3";
  c.second = c.dir / "juergen.sqlite3";
  test::ScriptedHistory script;
  script.pupils = {"lea", "<script>alert(1)</script>"};
  script.days = 6;
  script.synchronous = false;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in a
  // function that returns one. A test therefore goes on after a history that was not written.
  EXPECT_GT(test::WriteScriptedHistory(c.first, script), 0);
  script.pupils = {"Jürgen Groß"};
  script.seed = 2;
  EXPECT_GT(test::WriteScriptedHistory(c.second, script), 0);
  return c;
}

TEST(ReportRun, AClassReportOfSeveralHistoriesAndItsExport) {
  const ScriptedClass c = WriteClass();
  const auto page = c.dir / "bericht.html";
  const auto csv = c.dir / "zeilen.csv";
  const ProgramRun run =
      RunCommand({"--report", "--history=" + c.first.string(), "--history=" + c.second.string(),
                  "--output=" + page.string(), "--export=" + csv.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("Bericht: " + page.string()), std::string::npos) << run.out;
  // Three pupils with 12 exercises are 36, and 36 exercises of 12 lines are 432.
  EXPECT_NE(run.out.find("3 Schüler, 36 Übungen, 432 Zeilen"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  Jürgen Groß: 12 Übungen"), std::string::npos) << run.out;

  const std::string html = ReadFile(page.string());
  // One pupil's name is itself a script element, so the raw tag must be missing from the whole
  // page and the next check must find the name in escaped form. This also means that the page can
  // have no script of its own.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  for (const char* text :
       {"<h2>Klasse</h2>", "Die häufigsten Fehler der Klasse", "<h2>Jürgen Groß</h2>",
        "doppeltes Produkt fehlt", "(a+b)² ist nicht a²+b²",
        "Die Aufgaben, die am häufigsten falsch waren", "Median je Zeile", "Binome / mittel"}) {
    EXPECT_NE(html.find(text), std::string::npos) << text;
  }
  // Two charts for each of three pupils, the page and its charts well formed.
  const std::string check = "python3 " KVADRUM_SOURCE_DIR
                            "/tests/e2e/report/check_report_html.py " +
                            page.string() + " 6";
  // std::system gives back a wait status, which is 0 when the checker ran and ended with exit code
  // 0. A missing interpreter fails here too.
  EXPECT_EQ(std::system(check.c_str()), 0) << check;

  const auto records = ParseCsv(ReadFile(csv.string()));
  // The 432 lines and the header record. This is fatal because the loop below indexes the records
  // by a running row number.
  ASSERT_EQ(records.size(), 433U);
  EXPECT_EQ(records[0][0], "Schüler");
  EXPECT_EQ(records[0][6], "Eingabe");
  // The expected rows are joined in the order of the --history options, since the comparison goes
  // by position: the exercises of the first file, then those of the second, with their attempts in
  // stored order.
  std::vector<StoredExercise> all = ReadHistory(c.first, std::nullopt).exercises;
  for (auto& e : ReadHistory(c.second, std::nullopt).exercises) all.push_back(std::move(e));
  // Record 0 is the header. The row moves on by one for each attempt and is not reset between
  // exercises or files.
  std::size_t row = 1;
  int pairs = 0;
  for (const StoredExercise& e : all) {
    for (const StoredAttempt& a : e.attempts) {
      const auto& r = records[row++];
      ASSERT_EQ(r.size(), 12U);
      for (const std::string& field : r) {
        // Looks at the field as exported, before Unescaped takes anything off. Spreadsheets can
        // run a cell beginning with one of the signs =, +, - or @ as a formula, and answers typed
        // by pupils may well begin with a minus.
        ASSERT_TRUE(field.empty() || std::string("=+-@\t\r").find(field[0]) == std::string::npos)
            << field;
      }
      EXPECT_EQ(Unescaped(r[0]), e.pupil);
      EXPECT_EQ(Unescaped(r[5]), a.task);
      EXPECT_EQ(Unescaped(r[6]), a.answer);
      EXPECT_EQ(r[7], Verdicts().Name(a.verdict));
      // A line without a mistake has an empty cell and not the name of Mistake::None. The same
      // holds for the second mistake.
      EXPECT_EQ(r[10], a.mistake == Mistake::None ? "" : MistakeName(a.mistake));
      EXPECT_EQ(r[11], a.secondMistake == Mistake::None ? "" : MistakeName(a.secondMistake));
      // Counts the lines with a second mistake. Without any, the comparison of the last column
      // would hold with nothing but empty cells and prove little.
      pairs += a.secondMistake != Mistake::None ? 1 : 0;
    }
  }
  EXPECT_GT(pairs, 0) << "the scripted history has lines with two mistakes";
}

TEST(ReportRun, OnePupilsReportLeavesTheOthersOut) {
  const ScriptedClass c = WriteClass();
  const auto page = c.dir / "lea.html";
  const ProgramRun run = RunCommand(
      {"--report", "--pupil=lea", "--history=" + c.first.string(), "--output=" + page.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string html = ReadFile(page.string());
  EXPECT_NE(html.find("<h2>lea</h2>"), std::string::npos);
  // Searches for the bare word, without an angle bracket, so the other pupil's name is found in
  // its raw form as well as in its escaped one.
  EXPECT_EQ(html.find("script"), std::string::npos);
  EXPECT_EQ(html.find("<h2>Klasse</h2>"), std::string::npos);
}

// An empty history gives a page that says so; a history named that cannot be
// read is a failure, and no empty page takes the place of an earlier report.
TEST(ReportRun, AnEmptyHistoryGivesAClearPageAMissingOneFails) {
  const auto dir = test::NewTestDir("report-empty");
  const auto empty = dir / "leer.sqlite3";
  // Opening for writing and recording nothing leaves a history that exists but holds no exercises,
  // which is a different case from the missing file further down.
  ASSERT_EQ(OpenHistoryForWriting(empty).problem, "");
  const auto page = dir / "leer.html";
  const ProgramRun run =
      RunCommand({"--report", "--history=" + empty.string(), "--output=" + page.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Keine Übungen im Verlauf."), std::string::npos) << run.out;
  const std::string html = ReadFile(page.string());
  EXPECT_NE(html.find("Noch keine Übungen aufgezeichnet."), std::string::npos);
  const std::string check = "python3 " KVADRUM_SOURCE_DIR
                            "/tests/e2e/report/check_report_html.py " +
                            page.string() + " 0";
  EXPECT_EQ(std::system(check.c_str()), 0);

  // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
  // the program starts.
  std::ofstream(dir / "alt.html") << "earlier report";
  const ProgramRun missing =
      RunCommand({"--report", "--history=" + (dir / "fehlt.sqlite3").string(),
                  "--output=" + (dir / "alt.html").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("Verlauf nicht gefunden / history not found"), std::string::npos)
      << missing.err;
  EXPECT_EQ(ReadFile((dir / "alt.html").string()), "earlier report");
  // Looking for a history must not create it. SQLite's plain open makes a new database under a
  // name that does not exist, which would turn a mistyped name into an empty history on the next
  // run.
  EXPECT_FALSE(std::filesystem::exists(dir / "fehlt.sqlite3"));

  // One of two missing: the report of the other, and the failure said.
  const ProgramRun half = RunCommand({"--report", "--history=" + (dir / "fehlt.sqlite3").string(),
                                      "--history=" + empty.string(), "--output=" + page.string()});
  // The page is written and the exit code is still 1, so a caller cannot take a report with a
  // history left out for a complete one.
  EXPECT_EQ(half.exitCode, 1);
  EXPECT_NE(half.out.find("Bericht: "), std::string::npos) << half.out;
}

// One history named twice, or under two names, counts once.
TEST(ReportRun, AHistoryGivenTwiceIsCountedOnce) {
  const ScriptedClass c = WriteClass();
  const auto page = c.dir / "bericht.html";
  // The middle path has a "." component, which the / operator of std::filesystem::path keeps, so
  // comparing the names as text would find two histories. Counted three times, the pupil would
  // have 36 exercises and 432 lines.
  const ProgramRun run =
      RunCommand({"--report", "--history=" + c.second.string(),
                  "--history=" + (c.dir / "." / "juergen.sqlite3").string(),
                  "--history=" + c.second.string(), "--output=" + page.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("1 Schüler, 12 Übungen, 144 Zeilen"), std::string::npos) << run.out;
}

// Links planted by another user under the names an output's temporary file
// could take (here those of the report's earlier form, the target and its
// process id) leave the files they point at as they were.
TEST(ReportRun, LinksPlantedUnderTemporaryNamesLeaveTheirTargetsAlone) {
  const ScriptedClass c = WriteClass();
  const auto victim = c.dir / "victim";
  std::ofstream(victim) << "precious";
  ReportOptions options;
  options.histories = {c.first};
  options.html = true;
  options.output = c.dir / "bericht.html";
  options.exportPath = c.dir / "zeilen.csv";
  for (const auto& target : {*options.output, *options.exportPath}) {
    // The links carry this process's id, which is why the command is called directly below: a
    // started program would have another id and never meet these names.
    std::filesystem::create_symlink(victim, target.string() + ".tmp-" + std::to_string(getpid()));
  }
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunReportCommand(options, out, err), ExitCode::Success) << err.str();
  EXPECT_EQ(ReadFile(victim.string()), "precious");
  EXPECT_NE(ReadFile(options.output->string()).find("<html"), std::string::npos);
  // With a start position of 0, rfind can match only at the beginning, so this asks whether the
  // text starts with the word.
  EXPECT_EQ(ReadFile(options.exportPath->string()).rfind("Schüler", 0), 0U);
}

// Numbers of a tampered history: the report and the export hold no NUL byte
// and no number in exponent form; what is out of any sensible range shows as
// "?", is left out of the figures and is named once on standard error.
TEST(ReportRun, NumbersOutOfAnySensibleRangeShowAsQuestionMarks) {
  const ScriptedClass c = WriteClass();
  {
    // The block ends the life of the database handle before the program opens the same file.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(c.second.c_str(), &raw), SQLITE_OK);
    Database db(raw);
    // Fifteen values are changed: five in the exercise, three in each of three attempts, and the
    // seconds of the fourth. SQLite lets a column take text or a number of another type unless its
    // table is strict. 1e19 lies above the largest 64-bit integer, about 9.22e18, and 99999999999
    // above the 32-bit range.
    ASSERT_TRUE(Execute(db.get(),
                        "UPDATE exercise SET seconds = 1e300, tempo_level = 99999999999, "
                        "lines_attempted = -5, share_percent = 'viel', area = 77 WHERE id = 1; "
                        "UPDATE attempt SET seconds = 1e300, tempo_level = -3, sheet = 1e19 "
                        "WHERE id <= 3; UPDATE attempt SET seconds = -1e-300 WHERE id = 4"));
  }
  const auto page = c.dir / "bericht.html";
  const auto csv = c.dir / "zeilen.csv";
  const ProgramRun run = RunCommand({"--report", "--history=" + c.second.string(),
                                     "--output=" + page.string(), "--export=" + csv.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The whole text is compared, so fifteen bad values still give a single message, which names the
  // first of them.
  EXPECT_EQ(run.err,
            "kvadrum2: " + c.second.string() +
                ": 15 Wert(e) außerhalb jedes sinnvollen Bereichs, als ? gezeigt (zuerst "
                "exercise.seconds = 1e+300) / 15 value(s) out of any sensible range, shown as ? "
                "(the first: exercise.seconds = 1e+300)\n");
  // The exercise with the impossible line count still counts as an exercise, but its 12 lines drop
  // out: 144 - 12 = 132.
  EXPECT_NE(run.out.find("1 Schüler, 12 Übungen, 132 Zeilen"), std::string::npos) << run.out;
  for (const auto& file : {page, csv}) {
    const std::string text = ReadFile(file.string());
    // The search is for a character and not for the literal "\0", which would be an empty string
    // and be found at once in any text.
    EXPECT_EQ(text.find('\0'), std::string::npos) << file;
    // The pattern needs a digit, an e, a sign and a digit, as in 1e+300, so ordinary words do not
    // match. The message on standard error may use that form, the two files may not.
    EXPECT_FALSE(std::regex_search(text, std::regex("[0-9]e[+-][0-9]"))) << file;
  }
  const auto records = ParseCsv(ReadFile(csv.string()));
  ASSERT_GE(records.size(), 5U);
  // Records 1 to 3 are the attempts changed in three columns, record 4 is the one with just its
  // tiny negative seconds, and record 5 is the first attempt left as it was, whose seconds must
  // still show.
  EXPECT_EQ(records[1][2], "Gebiet ?");
  EXPECT_EQ(records[1][3], "?");
  EXPECT_EQ(records[1][8], "?");
  EXPECT_EQ(records[1][9], "?");
  EXPECT_EQ(records[4][8], "?");
  EXPECT_NE(records[5][8], "?");
}

// A summary that standard output cannot take is a failure with one message.
TEST(ReportRun, ASummaryThatCannotBeWrittenFails) {
  const ScriptedClass c = WriteClass();
  ReportOptions options;
  options.histories = {c.second};
  options.exportPath = c.dir / "zeilen.csv";
  // A stream without a buffer is in a failed state from its construction on, so whatever is
  // written to it is lost and the command can notice.
  std::ostream lost(nullptr);
  std::ostringstream err;
  EXPECT_EQ(RunReportCommand(options, lost, err), ExitCode::Failure);
  const std::string said = err.str();
  EXPECT_EQ(said.rfind("kvadrum2: Zusammenfassung nicht ausgegeben / summary not written", 0), 0U)
      << said;
  // Counting the line ends makes sure that no second message follows the first.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

TEST(ReportRun, AHistoryIsNeverOverwrittenByTheReport) {
  const ScriptedClass c = WriteClass();
  const std::string before = ReadFile(c.first.string());
  for (const std::string& target :
       {"--output=" + c.first.string(), "--export=" + c.first.string()}) {
    const ProgramRun run = RunCommand({"--report", "--history=" + c.first.string(), target});
    // Exit code 2 stands for options that are refused, while 1 is given when a run fails, as with
    // the missing history above.
    EXPECT_EQ(run.exitCode, 2) << target;
    EXPECT_NE(run.err.find("wird nicht überschrieben / is a history, not overwritten"),
              std::string::npos);
  }
  EXPECT_EQ(ReadFile(c.first.string()), before);
  const ProgramRun noReport = RunCommand({"--output=x.html"});
  EXPECT_EQ(noReport.exitCode, 2);
  EXPECT_NE(noReport.err.find(
                "--output: nur mit --report oder --worksheet / only with --report or --worksheet"),
            std::string::npos)
      << noReport.err;
}

// The executable loads the German collation and the workbook export from its
// own folder: a copy of it without the module says so, writes no workbook, and
// makes the report with the names in byte order (Zoe before Özlem); beside the
// module the names are in German order and the workbook is written.
TEST(ReportRun, TheReportModuleIsLoadedFromBesideTheExecutable) {
  const std::filesystem::path dir = test::NewTestDir("report-module");
  const std::filesystem::path history = dir / "h.sqlite3";
  test::ScriptedHistory script;
  script.pupils = {"Zoe", "Özlem"};
  script.days = 1;
  script.synchronous = false;
  ASSERT_GT(test::WriteScriptedHistory(history, script), 0);
  const std::filesystem::path alone = dir / "kvadrum2";
  // copy_file takes over the permissions too, so the copy can be executed.
  std::filesystem::copy_file(KVADRUM_BINARY, alone);
  // Runs the copy through the shell with its two streams sent to name.out and name.err, and gives
  // its exit code, or -1 if the shell was ended by a signal. The redirection empties an older
  // file, so the second "export" run leaves nothing of the first to be read.
  const auto run = [&](const std::string& output, const std::string& name) {
    const std::string command = alone.string() + " --report --history=" + history.string() + " " +
                                output + " >" + (dir / (name + ".out")).string() + " 2>" +
                                (dir / (name + ".err")).string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const auto said = [&](const std::string& name) { return ReadFile((dir / name).string()); };
  // Compares where the two names' summary lines begin. A first name that is not found gives npos,
  // the largest position, and so fails the check.
  const auto inOrder = [](const std::string& out, const std::string& a, const std::string& b) {
    return out.find("  " + a + ":") < out.find("  " + b + ":");
  };

  EXPECT_EQ(run("--export=" + (dir / "a.xlsx").string(), "export"), 1);
  EXPECT_NE(said("export.err").find("report and export not available"), std::string::npos)
      << said("export.err");
  EXPECT_FALSE(std::filesystem::exists(dir / "a.xlsx"));
  EXPECT_EQ(run("--output=" + (dir / "a.html").string(), "report"), 0);
  EXPECT_NE(said("report.err").find("report and export not available"), std::string::npos);
  // In UTF-8 the Ö begins with the byte 0xC3, which is greater than the Z's 0x5A. German order
  // sorts Ö with O, hence before Z, as expected once the module is there.
  EXPECT_TRUE(inOrder(said("report.out"), "Zoe", "Özlem")) << said("report.out");

  std::filesystem::copy_file(
      std::filesystem::path(KVADRUM_BINARY).parent_path() / "kvadrum2-report.so",
      dir / "kvadrum2-report.so");
  EXPECT_EQ(run("--export=" + (dir / "b.xlsx").string(), "export"), 0) << said("export.err");
  EXPECT_TRUE(std::filesystem::exists(dir / "b.xlsx"));
  EXPECT_EQ(said("export.err"), "");
  EXPECT_TRUE(inOrder(said("export.out"), "Özlem", "Zoe")) << said("export.out");
}

TEST(ReportRun, AWorkbookReadsBackWithItsTypesAndTheCsvForAGermanSpreadsheet) {
  const ScriptedClass c = WriteClass();
  const auto book = c.dir / "klasse.xlsx";
  const auto csv = c.dir / "klasse.csv";
  const std::vector<std::string> histories = {"--history=" + c.first.string(),
                                              "--history=" + c.second.string()};
  std::vector<std::string> args = histories;
  args.push_back("--export=" + book.string());
  ProgramRun run = RunCommand(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Export: " + book.string()), std::string::npos) << run.out;
  // Debian's Python, which python3-openpyxl serves.
  const std::string check = "/usr/bin/python3 " KVADRUM_SOURCE_DIR
                            "/tests/e2e/report/check_workbook.py " +
                            book.string() + " " + c.first.string() + " " + c.second.string();
  EXPECT_EQ(std::system(check.c_str()), 0) << check;

  args = histories;
  args.insert(args.end(), {"--export=" + csv.string(), "--csv=excel"});
  run = RunCommand(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string text = ReadFile(csv.string());
  // The first three bytes are the UTF-8 byte order mark, by which Excel recognises the encoding.
  // The hex escape ends before the S because that is no hex digit; a heading beginning with a
  // letter from A to F would be swallowed by it.
  ASSERT_EQ(text.rfind("\xEF\xBB\xBFSchüler;Beginn der Übung;Trainingsgebiet;", 0), 0U);
  // Cuts out the first row after the header, without its line end. If the first line end is at 100
  // and the second at 180, the row starts at 102 and has 180 - 100 - 2 = 78 characters.
  const std::string firstLine = text.substr(
      text.find("\r\n") + 2, text.find("\r\n", text.find("\r\n") + 2) - text.find("\r\n") - 2);
  // A plain split at semicolons that knows no quoting. A quoted semicolon in this row would show
  // up as a wrong count of fields below.
  const std::vector<std::string> fields = [&] {
    std::vector<std::string> out(1);
    for (const char ch : firstLine) {
      if (ch == ';') {
        out.emplace_back();
      } else {
        out.back() += ch;
      }
    }
    return out;
  }();
  ASSERT_EQ(fields.size(), 12U) << firstLine;
  // The comma has to be there, so the seconds of this row must be written with a fraction; a whole
  // number alone would fail.
  EXPECT_NE(fields[8].find(','), std::string::npos)
      << "seconds with a decimal comma: " << fields[8];
  EXPECT_EQ(fields[8].find('.'), std::string::npos) << fields[8];
}

TEST(ReportRun, ThePeriodTwoFilesOfOnePupilAndOptionsRefused) {
  const ScriptedClass c = WriteClass();
  const auto copy = c.dir / "lea-zuhause.sqlite3";
  // The same pupils under a second file name. Unlike one history named twice, a copy is a history
  // of its own and is counted again.
  std::filesystem::copy_file(c.first, copy);
  const auto page = c.dir / "woche.html";
  // The scripted days begin on 2026-03-02.
  const ProgramRun run =
      RunCommand({"--report", "--history=" + c.first.string(), "--history=" + copy.string(),
                  "--since=2026-03-03", "--until=2026-03-04", "--output=" + page.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("\"lea\" steht in mehreren Verläufen: eine Zeile je Datei"),
            std::string::npos)
      << run.err;
  // Both ends of the period belong to it, which leaves two days with two exercises each: 4 for a
  // pupil, 8 for a file with two pupils and 16 for both files. The pupils are counted per file, so
  // two names make four.
  EXPECT_NE(run.out.find("4 Schüler, 16 Übungen"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  lea (" + copy.string() + "): 4 Übungen"), std::string::npos) << run.out;
  const std::string html = ReadFile(page.string());
  EXPECT_EQ(html.find("02.03.2026"), std::string::npos) << "a day before the period";
  EXPECT_NE(html.find("04.03.2026"), std::string::npos);
  EXPECT_EQ(html.find("05.03.2026"), std::string::npos) << "a day after the period";
  for (const char* text :
       {"<main>", "Nächster Schritt", "Wer jetzt Hilfe braucht", "Arbeitsblatt für die Klasse",
        "kvadrum2 --worksheet=", "Übungen ab 03.03.2026 bis 04.03.2026"}) {
    EXPECT_NE(html.find(text), std::string::npos) << text;
  }

  struct Refused {
    std::vector<std::string> args;
    const char* message;
  };
  // The first date has the right form but is no day of the calendar, the second is a real day in
  // the wrong form. The other cases are an option without the one it depends on, a period that
  // ends before it begins, a CSV form for a workbook and an unknown CSV form.
  const std::vector<Refused> refused = {
      {{"--report", "--since=2026-02-30"}, "--since: Datum als JJJJ-MM-TT"},
      {{"--report", "--since=3.3.2026"}, "--since: Datum als JJJJ-MM-TT"},
      {{"--since=2026-03-01"}, "--since: nur mit --report oder --export"},
      {{"--report", "--since=2026-03-05", "--until=2026-03-04"}, "--until: liegt vor --since"},
      {{"--export=a.xlsx", "--csv=excel"}, "--csv: nur mit --export=DATEI.csv"},
      {{"--export=a.csv", "--csv=latin1"}, "--csv: excel oder rfc4180"},
  };
  for (const Refused& r : refused) {
    const ProgramRun bad = RunCommand(r.args);
    EXPECT_EQ(bad.exitCode, 2) << r.message;
    EXPECT_NE(bad.err.find(r.message), std::string::npos) << bad.err;
  }
}

}  // namespace
}  // namespace kv
