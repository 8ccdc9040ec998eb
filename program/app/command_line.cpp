// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <utility>

#include "output/printable_text.h"
#include "record/pupil_name.h"

namespace kv {
namespace {

// Turns the program's arguments into a CommandLine and builds the help and version texts. The
// table kOptions drives both: ParseCommandLine looks each option up there and lets its apply
// function store the value, and UsageText prints the same entries in table order. A refusal
// travels as a string, empty when all is well, otherwise a German and English message that ends up
// in `error`. What options demand of each other is checked after the last argument, first the
// needs and then the combinations, so the order in which they were typed does not matter for that.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Both tests are needed: from_chars stops at the first character it cannot use and still reports
  // success, so "12x" gives 12 with `end` at the x. A number too large for T comes back as an
  // error. `out` may already be changed when this fails, which is why the callers pass local
  // variables.
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseClock(std::string_view text, TimeOfDay& out) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  int h = 0;
  int m = 0;
  int s = 0;
  if (!ParseNumber(text.substr(0, 2), h) || !ParseNumber(text.substr(3, 2), m) ||
      !ParseNumber(text.substr(6, 2), s)) {
    return false;
  }
  // from_chars accepts a minus sign, so "-1:00:00" has the right length and colons and arrives
  // here with h = -1.
  if (h > 23 || m > 59 || s > 59 || h < 0 || m < 0 || s < 0) return false;
  out = TimeOfDay{h, m, s, 0};
  return true;
}

bool ParseWindowSize(std::string_view text, WindowOptions& out) {
  // Splits at the first x. In "800x600x2" the second part is "600x2", which ParseNumber refuses
  // for its remainder.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 160 || h < 120 || w > 16384 || h > 16384) return false;
  // Written after every check has passed, so a refused size leaves the options as they were.
  out.width = w;
  out.height = h;
  return true;
}

// What is wrong with an option, in German and English; the option's name goes in front.
std::string Problem(std::string_view german, std::string_view english) {
  return std::string(german) + " / " + std::string(english);
}

// Applies an option's value (empty for a flag) to the command line; returns the
// problem with the value, or an empty string when it was taken.
using Apply = std::string (*)(std::string_view value, CommandLine& out);

// The option without which an option means nothing.
enum class Needs : uint8_t { Nothing, Headless, Worksheet, Output, History, CsvExport };
// Must equal the number of values in Needs, because ParseCommandLine uses the value as an index
// into an array of this size. A new kind also needs its case in NeededOption and Satisfied and its
// place in the list that ParseCommandLine checks.
constexpr std::size_t kNeedsKinds = 6;

// One row of the option table. `name` includes the dashes and is compared whole; `valueName` does
// double duty, as help text and as the mark that tells ApplyArgument whether a value is required
// or forbidden.
struct Option {
  std::string_view name;
  std::string_view valueName;  // shown in the help as name=VALUE; empty: a flag, no value
  Needs needs;
  std::string_view help;  // the help text; further lines after '\n'
  Apply apply;
};

std::string Taken() {
  return {};
}

std::string ApplyAdapter(std::string_view value, CommandLine& out) {
  const auto adapter = AdapterFromName(value);
  if (!adapter) {
    // The value is passed through PrintableText before it is quoted in a terminal message. The
    // adapter names below and those in the help text are typed out by hand, so a new adapter has
    // to be added in both places.
    const std::string quoted = "'" + PrintableText(value) + "'";
    return Problem("unbekannte Grafikkarte " + quoted, "unknown adapter " + quoted) +
           " (vga ega cga herc att pc3270 ibm8514 none)";
  }
  out.adapter = *adapter;
  return Taken();
}

std::string ApplyWindow(std::string_view value, CommandLine& out) {
  if (!ParseWindowSize(value, out.window)) {
    return Problem("Größe als BREITExHÖHE, z.B. 1280x960", "size as WIDTHxHEIGHT, e.g. 1280x960");
  }
  return Taken();
}

std::string ApplySeed(std::string_view value, CommandLine& out) {
  uint64_t seed = 0;
  // With an unsigned type from_chars takes no minus sign, so "-1" is refused like any other text,
  // and so is a number above 18446744073709551615.
  if (!ParseNumber(value, seed))
    return Problem("erwartet eine Zahl ab 0", "expects a number from 0");
  out.seed = seed;
  return Taken();
}

std::string ApplyWorksheet(std::string_view value, CommandLine& out) {
  int area = 0;
  if (!ParseNumber(value, area) || area < 1 || area > 7) {
    return Problem("Trainingsgebiet 1 bis 7", "training area 1 to 7");
  }
  // Having a value here is also what selects the worksheet: Satisfied tests it for --count,
  // --paper and --output, and WorksheetAlone for the clash with --headless.
  out.worksheetArea = area;
  return Taken();
}

std::string ApplyCount(std::string_view value, CommandLine& out) {
  int count = 0;
  // The limit comes from kMaxWorksheetCount, but the 1000 in the message and in the help text is
  // written out and has to be changed along with it.
  if (!ParseNumber(value, count) || count < 1 || count > kMaxWorksheetCount) {
    return Problem("Anzahl 1 bis 1000", "count 1 to 1000");
  }
  out.worksheetCount = count;
  return Taken();
}

// The names are compared exactly, so "A4" is refused. `out.paper` stays unset unless the option is
// given, which lets PdfOnlyRefusal tell a chosen paper from the default.
std::string ApplyPaper(std::string_view value, CommandLine& out) {
  if (value == "a4") {
    out.paper = Paper::A4;
  } else if (value == "letter") {
    out.paper = Paper::Letter;
  } else {
    return Problem("a4 oder letter", "a4 or letter");
  }
  return Taken();
}

// An ISO date of the calendar: 2026-03-05.
bool IsIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const auto number = [text](std::size_t at, std::size_t width, int& out) {
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + width, out);
    return ec == std::errc() && end == text.data() + at + width;
  };
  int year = 0;
  int month = 0;
  int day = 0;
  if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day)) return false;
  // The month has to be checked before it serves as an index into kDays below.
  if (month < 1 || month > 12 || day < 1) return false;
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // For 2026-02-29 this compares 29 with 28 and refuses; for 2024-02-29 the leap day raises the
  // limit to 29.
  return day <= kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

// Takes the field to fill instead of the whole command line, so that --since and --until can share
// it. The date is kept as text: with the year first and fixed widths, comparing two such strings
// compares the days, which PeriodRefusal relies on.
std::string ApplyDate(std::string_view value, std::optional<std::string>& out) {
  if (!IsIsoDate(value)) return Problem("Datum als JJJJ-MM-TT", "date as YYYY-MM-DD");
  out = std::string(value);
  return Taken();
}

std::string ApplyCsv(std::string_view value, CommandLine& out) {
  if (value == "excel") {
    out.csvForExcel = true;
  } else if (value == "rfc4180") {
    out.csvForExcel = false;
  } else {
    return Problem("excel oder rfc4180", "excel or rfc4180");
  }
  return Taken();
}

std::string ApplyClock(std::string_view value, CommandLine& out) {
  if (!ParseClock(value, out.headlessOptions.clock)) {
    return Problem("Uhrzeit als HH:MM:SS", "time of day as HH:MM:SS");
  }
  return Taken();
}

// A WAV file's header is written again at its end, which standard output cannot take.
std::string ApplyWav(std::string_view value, CommandLine& out) {
  if (value == "-") {
    return Problem("der Ton geht nur in eine Datei, nicht auf die Standardausgabe",
                   "the sound goes to a file only, not to standard output");
  }
  out.headlessOptions.wavPath = value;
  return Taken();
}

std::string ApplyInject(std::string_view value, CommandLine& out) {
  if (value == "register-driver") {
    out.inject = InjectedFault::RegisterDriver;
  } else if (value == "register-font") {
    out.inject = InjectedFault::RegisterFont;
  } else if (value == "fault") {
    out.inject = InjectedFault::Fault;
  } else {
    return Problem("register-driver, register-font oder fault",
                   "register-driver, register-font or fault");
  }
  return Taken();
}

std::string ApplyPupil(std::string_view value, CommandLine& out) {
  if (!IsValidPupilName(value)) {
    return Problem("ein Name aus 1 bis 64 Zeichen (UTF-8, ohne Steuerzeichen)",
                   "a name of 1 to 64 characters (UTF-8, no control characters)");
  }
  out.pupil = value;
  return Taken();
}

// Every option, in the order of the help text; the headless backend's options stand
// indented under --headless there.
constexpr std::array kOptions = {
    Option{"--help", "", Needs::Nothing, "diese Hilfe / this help (-h)",
           [](std::string_view, CommandLine& out) {
             // Sets a flag and lets the parsing go on, so a wrong argument beside --help is still
             // refused and the help is then not printed.
             out.help = true;
             return Taken();
           }},
    Option{"--version", "", Needs::Nothing, "Version (-V)",
           [](std::string_view, CommandLine& out) {
             out.version = true;
             return Taken();
           }},
    Option{"--adapter", "NAME", Needs::Nothing,
           "Grafikkarte / graphics adapter:\n"
           "vga (640x480, Standard/default), ega, cga, herc, att,\n"
           "pc3270, ibm8514, none",
           ApplyAdapter},
    Option{"--fullscreen", "", Needs::Nothing, "Vollbild / full screen (Alt+Enter, F11 im Fenster)",
           [](std::string_view, CommandLine& out) {
             out.window.fullscreen = true;
             return Taken();
           }},
    Option{"--window", "WxH", Needs::Nothing, "Fenstergröße / window size, e.g. 1280x960",
           ApplyWindow},
    Option{"--seed", "N", Needs::Nothing, "feste Aufgabenfolge / fixed exercises", ApplySeed},
    Option{"--worksheet", "AREA", Needs::Nothing,
           "Arbeitsblatt zum Drucken / printable worksheet (1-7)", ApplyWorksheet},
    Option{"--count", "N", Needs::Worksheet,
           "Aufgaben auf dem Blatt / exercises on it (1-1000, 20)", ApplyCount},
    Option{"--history", "FILE", Needs::Nothing,
           "Verlauf der Übungen / history of the exercises\n"
           "(Standard/default: $XDG_DATA_HOME/kvadrum2/history.sqlite3)",
           [](std::string_view value, CommandLine& out) {
             // Adds to the list where the other options with a value overwrite, so --history may
             // be repeated. HistoryRefusal decides later whether several files are allowed.
             out.historyPaths.emplace_back(value);
             return Taken();
           }},
    Option{"--no-history", "", Needs::Nothing, "nichts aufzeichnen / record nothing",
           [](std::string_view, CommandLine& out) {
             out.noHistory = true;
             return Taken();
           }},
    Option{"--hinweise", "", Needs::Nothing,
           "Fehler in der Statuszeile erklären / explain mistakes in the status line",
           [](std::string_view, CommandLine& out) {
             out.hints = true;
             return Taken();
           }},
    Option{"--pupil", "NAME", Needs::Nothing,
           "Schüler (Standard: Anmeldename) / pupil (default: login name)", ApplyPupil},
    Option{"--report", "", Needs::Nothing,
           "Bericht als HTML aus --history=FILE... / report as HTML",
           [](std::string_view, CommandLine& out) {
             out.report = true;
             return Taken();
           }},
    Option{"--export", "FILE", Needs::Nothing,
           "alle Eingaben als CSV, als Arbeitsmappe bei .xlsx /\n"
           "every attempt as CSV, a workbook for .xlsx",
           [](std::string_view value, CommandLine& out) {
             // The kind of export is not stored: ExportIsWorkbook derives it from the ending of
             // this path whenever it is asked.
             out.exportPath = value;
             return Taken();
           }},
    Option{"--csv", "excel|rfc4180", Needs::CsvExport,
           "CSV mit ; und Dezimalkomma / with ; and decimal commas", ApplyCsv},
    Option{"--since", "DATE", Needs::History, "Übungen ab diesem Tag / exercises from this day",
           [](std::string_view value, CommandLine& out) { return ApplyDate(value, out.since); }},
    Option{"--until", "DATE", Needs::History, "Übungen bis zu diesem Tag / up to this day",
           [](std::string_view value, CommandLine& out) { return ApplyDate(value, out.until); }},
    Option{"--output", "FILE", Needs::Output, "Ausgabedatei (Blatt: .pdf ergibt PDF) / output file",
           [](std::string_view value, CommandLine& out) {
             out.output = value;
             return Taken();
           }},
    Option{"--paper", "a4|letter", Needs::Worksheet, "Papier des PDF / PDF paper (a4)", ApplyPaper},
    Option{"--headless", "", Needs::Nothing, "ohne Fenster und Ton / without window and sound:",
           [](std::string_view, CommandLine& out) {
             out.headless = true;
             return Taken();
           }},
    Option{"--keys", "FILE|-", Needs::Headless, "Tastenskript / key script",
           [](std::string_view value, CommandLine& out) {
             out.headlessOptions.keysPath = value;
             return Taken();
           }},
    Option{"--clock", "HH:MM:SS", Needs::Headless,
           "Startzeit der virtuellen Uhr / virtual clock start", ApplyClock},
    Option{"--shots", "DIR", Needs::Headless, "Bildschirmfotos / screenshots",
           [](std::string_view value, CommandLine& out) {
             out.headlessOptions.shotsDir = value;
             return Taken();
           }},
    Option{"--trace", "FILE", Needs::Headless, "Ereignisprotokoll / event trace",
           [](std::string_view value, CommandLine& out) {
             out.headlessOptions.tracePath = value;
             return Taken();
           }},
    Option{"--wav", "FILE", Needs::Headless, "Ton als WAV / sound as WAV", ApplyWav},
    Option{"--inject", "FAULT", Needs::Headless, "register-driver, register-font, fault",
           ApplyInject},
};

// The single-letter options and the options they stand for.
struct ShortOption {
  std::string_view name;
  std::string_view longName;
};
// ParseCommandLine compares a short option as a whole, so "-hV" and "-h=1" are unknown. Each long
// name here must also stand in kOptions, or ApplyArgument would refuse it.
constexpr std::array kShortOptions = {
    ShortOption{"-h", "--help"},
    ShortOption{"-V", "--version"},
};

constexpr std::string_view kUsageLine = "Aufruf / usage: kvadrum2 [Optionen/options] [SW]";

// The help shows "--name=VALUE" in a field this wide, then the option's text.
constexpr std::size_t kLabelWidth = 24;

// The indent moves the label and the help text alike: the text starts at column 26 for ordinary
// options and at 28 for those under --headless.
constexpr std::size_t HelpIndent(const Option& option) {
  return option.needs == Needs::Headless ? 4 : 2;
}

// HelpLine brings the label to kLabelWidth with resize, which would cut off a longer one without a
// word. The 1 is the equals sign, counted for flags too; "--csv=excel|rfc4180" takes 19 of the 24.
static_assert(std::all_of(kOptions.begin(), kOptions.end(),
                          [](const Option& o) {
                            return o.name.size() + 1 + o.valueName.size() < kLabelWidth;
                          }),
              "every option's name and value leave a blank before its help text");

// Finds exact names, no abbreviations. The pointer leads into the constant table and so stays
// valid for the whole run; ParseCommandLine keeps such pointers until its checks at the end.
const Option* FindOption(std::string_view name) {
  const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                  [name](const Option& o) { return o.name == name; });
  return found == kOptions.end() ? nullptr : &*found;
}

// Words the condition that Satisfied tests, so the two have to be changed together. The language
// matters where the text contains a conjunction or a placeholder for a file name.
std::string_view NeededOption(Needs needs, bool german) {
  switch (needs) {
    case Needs::Headless:
      return "--headless";
    case Needs::Worksheet:
      return "--worksheet";
    case Needs::Output:
      return german ? "--report oder --worksheet" : "--report or --worksheet";
    case Needs::History:
      return german ? "--report oder --export" : "--report or --export";
    case Needs::CsvExport:
      return german ? "--export=DATEI.csv" : "--export=FILE.csv";
    case Needs::Nothing:
      break;
  }
  return "";
}

// Looks at the finished command line, not at the one argument, and so gives its real answer once
// all arguments have been applied.
bool Satisfied(Needs needs, const CommandLine& line) {
  switch (needs) {
    case Needs::Nothing:
      return true;
    case Needs::Headless:
      return line.headless;
    case Needs::Worksheet:
      return line.worksheetArea.has_value();
    case Needs::Output:
      return line.report || line.worksheetArea.has_value();
    case Needs::History:
      return line.report || line.exportPath.has_value();
    case Needs::CsvExport:
      // A workbook has no use for the CSV dialect: --csv=excel passes with --export=a.csv and is
      // refused with --export=a.xlsx.
      return line.exportPath.has_value() && !ExportIsWorkbook(line);
  }
  return true;
}

// The option may be text straight from the arguments, as UnknownOption passes it, so it goes
// through PrintableText before it reaches the message.
std::string Bad(std::string_view option, const std::string& problem) {
  return PrintableText(option) + ": " + problem;
}

std::string UnknownOption(std::string_view name) {
  return Bad(name, Problem("unbekannte Option (--help zeigt alle)",
                           "unknown option (--help lists them)")) +
         "\n" + std::string(kUsageLine);
}

// The long option a single-letter one stands for, empty when it is none.
std::string LongName(std::string_view arg) {
  const auto found = std::find_if(kShortOptions.begin(), kShortOptions.end(),
                                  [arg](const ShortOption& o) { return o.name == arg; });
  return found == kShortOptions.end() ? std::string() : std::string(found->longName);
}

// Whether two outputs name the same file (/dev/null takes anything).
bool SameFile(const std::string& a, const std::string& b) {
  // An empty path stands for an output that was not asked for; without this line two absent
  // outputs would count as the same file.
  if (a.empty() || b.empty()) return false;
  std::error_code failed;
  // weakly_canonical resolves the part of the path that exists and tidies the rest, so outputs not
  // yet created can be compared too. If `out` is a directory, "out/x" and "out/../out/x" come out
  // equal. A failure is reported in `failed`, and then the plain texts are compared.
  const auto first = std::filesystem::weakly_canonical(a, failed);
  if (failed) return a == b;
  const auto second = std::filesystem::weakly_canonical(b, failed);
  if (failed) return a == b;
  return first == second && first != "/dev/null";
}

// The trace, the sound file and the screenshot folder each need a file of their own.
std::string OutputsApart(const CommandLine& line) {
  const HeadlessOptions& o = line.headlessOptions;
  const std::array<std::pair<std::string_view, const std::string*>, 3> outputs = {
      {{"--trace", &o.tracePath}, {"--wav", &o.wavPath}, {"--shots", &o.shotsDir}}};
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    // Starting at i + 1 compares each pair once and no output with itself: trace with wav, trace
    // with shots, wav with shots. The message is headed by the later of the two.
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (SameFile(*outputs[i].second, *outputs[j].second)) {
        const std::string first(outputs[i].first);
        const std::string second(outputs[j].first);
        return Bad(second, Problem("dieselbe Datei für " + first + " und " + second,
                                   "the same file for " + first + " and " + second));
      }
    }
  }
  return {};
}

// The worksheet is printed at once and runs no program, headless or not.
std::string WorksheetAlone(const CommandLine& line) {
  if (!line.worksheetArea || !line.headless) return {};
  return Bad("--worksheet", Problem("nicht mit --headless", "not with --headless"));
}

// Applies one "--name" or "--name=value"; returns the one-line message when it is refused.
std::string ApplyArgument(const std::string& arg, CommandLine& out, const Option*& used) {
  // Splits at the first equals sign, so a value may contain more of them: "--keys=a=b" gives the
  // value "a=b".
  const std::size_t eq = arg.find('=');
  const std::string name = arg.substr(0, eq);
  const bool hasValue = eq != std::string::npos;
  // The test of hasValue matters: npos + 1 wraps round to 0, and substr would return the whole
  // argument as its own value.
  const std::string value = hasValue ? arg.substr(eq + 1) : std::string();
  // Set before the value is checked, null for an unknown name. The caller may use it once an empty
  // string has come back.
  used = FindOption(name);
  if (used == nullptr) return UnknownOption(name);
  // Tests for the equals sign and not for the text after it, so "--help=" is refused as well.
  if (used->valueName.empty() && hasValue) {
    return Bad(name, Problem("erwartet keinen Wert", "takes no value"));
  }
  // "--seed" and "--seed=" are treated alike. A value in the next argument is not picked up:
  // "--seed 5" is refused at "--seed".
  if (!used->valueName.empty() && value.empty()) {
    return Bad(
        name, Problem("braucht einen Wert (" + name + "=...)", "needs a value (" + name + "=...)"));
  }
  const std::string problem = used->apply(value, out);
  return problem.empty() ? problem : Bad(name, problem);
}

std::string HelpLine(std::size_t indent, std::string_view label, std::string_view text) {
  std::string line(indent, ' ');
  line += label;
  // Pads with blanks up to the text column, counting bytes, so labels should be plain ASCII. The
  // static_assert covers the labels from kOptions; those that UsageText passes directly must be
  // kept short by hand.
  line.resize(indent + kLabelWidth, ' ');
  return line + std::string(text) + "\n";
}

std::string HelpLines(const Option& option) {
  std::string label(option.name);
  if (!option.valueName.empty()) label += "=" + std::string(option.valueName);
  const std::size_t indent = HelpIndent(option);
  std::string lines;
  std::string_view text = option.help;
  // Each pass prints one line up to a newline, and the return prints what is left. The help of
  // --adapter has two newlines and so gives three lines; one without a newline skips the loop.
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    lines += HelpLine(indent, label, text.substr(0, end));
    // The label belongs to the first line; the following ones get blanks of the same width.
    label.clear();
    text.remove_prefix(end + 1);
  }
  return lines + HelpLine(indent, label, text);
}

// A history switched off cannot be given, and the trainer records into one file.
std::string HistoryRefusal(const CommandLine& line) {
  if (line.noHistory && !line.historyPaths.empty()) {
    return Bad("--no-history", Problem("nicht zusammen mit --history", "not with --history"));
  }
  // A report or an export reads all the files given. A run of the trainer takes the first one for
  // its recorder, so further files would be ignored there.
  const bool readsHistories = line.report || line.exportPath.has_value();
  if (line.historyPaths.size() > 1 && !readsHistories) {
    return Bad("--history", Problem("mehrere Dateien nur mit --report oder --export",
                                    "several files only with --report or --export"));
  }
  return {};
}

// A period that ends before it begins holds nothing: surely a slip.
std::string PeriodRefusal(const CommandLine& line) {
  // Compares the ISO texts. Equal dates pass and mean a period of a single day.
  if (line.since && line.until && *line.until < *line.since) {
    return Bad("--until", Problem("liegt vor --since", "lies before --since"));
  }
  return {};
}

// An option that only a PDF output file gives a meaning.
std::string PdfOnlyRefusal(const CommandLine& line) {
  // Without --output there is no PDF either, so --paper is refused then too.
  if (line.paper && !OutputIsPdf(line)) {
    return Bad("--paper", Problem("nur mit --output=DATEI.pdf", "only with --output=FILE.pdf"));
  }
  return {};
}

// Options that are each fine but refused together.
using CombinationCheck = std::string (*)(const CommandLine& line);
// Run in this order after the needs have been checked, and the first refusal is the one reported.
// A new check needs its entry here and a larger count.
constexpr std::array<CombinationCheck, 5> kCombinationChecks = {
    HistoryRefusal, PeriodRefusal, PdfOnlyRefusal, OutputsApart, WorksheetAlone};

}  // namespace

namespace {

bool EndsWithFolded(const std::optional<std::string>& path, std::string_view ending) {
  // An unset path matches no ending, and the length test keeps the subtraction in the next line
  // from wrapping below zero.
  if (!path || path->size() < ending.size()) return false;
  std::string end = path->substr(path->size() - ending.size());
  // Folds the path's ending and not the `ending` passed in, which must therefore be lower case:
  // "Blatt.PDF" matches ".pdf". The unsigned char is needed because tolower is undefined for
  // negative values, as bytes of a UTF-8 name can be where char is signed.
  std::transform(end.begin(), end.end(), end.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == ending;
}

}  // namespace

bool OutputIsPdf(const CommandLine& line) {
  return EndsWithFolded(line.output, ".pdf");
}

bool ExportIsWorkbook(const CommandLine& line) {
  return EndsWithFolded(line.exportPath, ".xlsx");
}

// Expects the arguments without the program's name, which would otherwise be taken as the first
// parameter. Stops at the first refusal; `out` then keeps what earlier arguments stored and should
// not be used.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  // The last option given that needs another one, for each kind of need.
  std::array<const Option*, kNeedsKinds> needing{};
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // A lone "-" and an empty argument count as parameters, as does everything after "--". The
    // length test also makes arg[1] below valid.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      out.parameters.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const bool isShort = arg[1] != '-';
    // Caught here because LongName's empty string would otherwise go to ApplyArgument, and the
    // message would name no option.
    if (isShort && LongName(arg).empty()) {
      error = UnknownOption(arg);
      return false;
    }
    const Option* used = nullptr;
    std::string refusal = ApplyArgument(isShort ? LongName(arg) : arg, out, used);
    if (!refusal.empty()) {
      error = std::move(refusal);
      return false;
    }
    // A later option of the same kind replaces the earlier one: with --keys=a --trace=b and no
    // --headless, the message names --trace. Options without a need land in a slot that is not
    // read again.
    needing[static_cast<std::size_t>(used->needs)] = used;
  }
  // Waits until the loop above is done, so --keys may stand before --headless. When several needs
  // are unmet, the order of this list decides which is reported.
  for (const Needs needs :
       {Needs::Headless, Needs::Worksheet, Needs::Output, Needs::History, Needs::CsvExport}) {
    const Option* option = needing[static_cast<std::size_t>(needs)];
    if (option != nullptr && !Satisfied(needs, out)) {
      error = Bad(option->name, Problem("nur mit " + std::string(NeededOption(needs, true)),
                                        "only with " + std::string(NeededOption(needs, false))));
      return false;
    }
  }
  for (const CombinationCheck check : kCombinationChecks) {
    if (std::string refusal = check(out); !refusal.empty()) {
      error = std::move(refusal);
      return false;
    }
  }
  return true;
}

std::string UsageText() {
  std::string text = std::string(kUsageLine) + "\n\n";
  // SW is a parameter and not an option, so it has no entry in kOptions and is listed by hand, as
  // the keys below are.
  text += HelpLine(2, "SW", "Schwarzweiß-Farben / monochrome colours");
  for (const Option& option : kOptions) text += HelpLines(option);
  text += "\nTasten in der Übung / keys in an exercise:\n";
  text += HelpLine(2, "F2..F9, ^2..^9", "hoch 2 bis 9 / exponent 2 to 9 (auch/also ² ³ ⁴…⁹)");
  text += HelpLine(2, "F1", "Lösung / solution (kostet Tempo / costs tempo)");
  text += HelpLine(2, "Alt+Enter, F11", "Vollbild / full screen");
  return text;
}

// KVADRUM_RELEASE_YEAR has to be a string literal, since it is joined to the literals on either
// side of it at compile time.
std::string VersionText() {
  return std::string("kvadrum2 (KVADRUM 2) ") + KVADRUM_BUILD_VERSION +
         "\n"
         "Copyright (C) " KVADRUM_RELEASE_YEAR
         " the KVADRUM 2 authors\n"
         "License GPL-2.0-or-later: GNU GPL version 2 or later "
         "<https://gnu.org/licenses/old-licenses/gpl-2.0.html>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace kv
