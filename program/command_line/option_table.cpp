// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "command_line/option_table.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "output/printable_text.h"
#include "record/pupil_name.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// Holds the table of command line options and the functions that check an option's value and store
// it. An entry of kOptions carries the value's placeholder, the kind of option it needs beside it,
// its help texts and an apply function; FindOption finds it by its long name, into which LongName
// translates a short one. An apply function returns an empty string when it has taken the value
// and otherwise a text saying what is expected, to which OptionRefusal adds the option's name.
// Values are checked before they are stored, so a refused one leaves its field as it was.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character it cannot use and still reports success, so the end is
  // compared too: "12a" is refused. A number too large for T is refused through ec.
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseClock(std::string_view text, TimeOfDay& out) {
  // The fixed length makes the substr positions below valid and demands leading zeros: "07:05:00"
  // is taken, "7:05:00" is not.
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  int h = 0;
  int m = 0;
  int s = 0;
  if (!ParseNumber(text.substr(0, 2), h) || !ParseNumber(text.substr(3, 2), m) ||
      !ParseNumber(text.substr(6, 2), s)) {
    return false;
  }
  // The lower bounds are needed because from_chars reads a minus sign: "-1:00:00" has the right
  // layout and gives h = -1.
  if (h > 23 || m > 59 || s > 59 || h < 0 || m < 0 || s < 0) return false;
  out = TimeOfDay{h, m, s, 0};
  return true;
}

// Splits at the first "x", so "1280x960" gives 1280 and 960, while "1280x960x2" fails because
// "960x2" is not a number. Width and height are written only after both have passed the range
// test, so a refused size never leaves one of them changed.
bool ParseWindowSize(std::string_view text, WindowOptions& out) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 160 || h < 120 || w > 16384 || h > 16384) return false;
  out.width = w;
  out.height = h;
  return true;
}

// The empty string by which an apply function says that it accepted the value; ApplyArgument takes
// any other text as a refusal.
std::string Taken() {
  return {};
}

std::string ApplyAdapter(std::string_view value, CommandLine& out) {
  const auto adapter = AdapterFromName(value);
  if (!adapter) {
    const std::string quoted = "'" + PrintableText(value) + "'";
    // The names are spelled out by hand here and in the help of --adapter, so both texts have to
    // follow a change to what AdapterFromName accepts.
    return Joined({"unbekannte Grafikkarte " + quoted, "unknown adapter " + quoted}) +
           " (vga ega cga herc att pc3270 ibm8514 none)";
  }
  out.adapter = *adapter;
  return Taken();
}

std::string ApplyWindow(std::string_view value, CommandLine& out) {
  if (!ParseWindowSize(value, out.window)) {
    return Joined({"Größe als BREITExHÖHE, z.B. 1280x960", "size as WIDTHxHEIGHT, e.g. 1280x960"});
  }
  return Taken();
}

std::string ApplySeed(std::string_view value, CommandLine& out) {
  // Being unsigned, the number admits no minus sign: "-1" is refused, and so is anything above
  // 18446744073709551615.
  uint64_t seed = 0;
  if (!ParseNumber(value, seed))
    return Joined({"erwartet eine Zahl ab 0", "expects a number from 0"});
  out.seed = seed;
  return Taken();
}

std::string ApplyWorksheet(std::string_view value, CommandLine& out) {
  int area = 0;
  // The number is parsed first and area is compared only if that worked. The limit 7 also stands
  // in the message and in the help of --worksheet.
  if (!ParseNumber(value, area) || area < 1 || area > 7) {
    return Joined({"Trainingsgebiet 1 bis 7", "training area 1 to 7"});
  }
  out.worksheetArea = area;
  return Taken();
}

std::string ApplyCount(std::string_view value, CommandLine& out) {
  int count = 0;
  // The limit comes from kMaxWorksheetCount, but the message and the help of --count spell out
  // 1000; a new limit means changing all three.
  if (!ParseNumber(value, count) || count < 1 || count > kMaxWorksheetCount) {
    return Joined({"Anzahl 1 bis 1000", "count 1 to 1000"});
  }
  out.worksheetCount = count;
  return Taken();
}

std::string ApplyPaper(std::string_view value, CommandLine& out) {
  // The comparison is exact, so "A4" in capitals is refused.
  if (value == "a4") {
    out.paper = Paper::A4;
  } else if (value == "letter") {
    out.paper = Paper::Letter;
  } else {
    return Joined({"a4 oder letter", "a4 or letter"});
  }
  return Taken();
}

// An ISO date of the calendar: 2026-03-05.
bool IsIsoDate(std::string_view text) {
  // Tested first, so that the fixed positions read below lie within the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // Reads exactly width characters and fails if one is left over. from_chars skips no blanks, so
  // the day in "2026-03- 5" is refused.
  const auto number = [text](std::size_t at, std::size_t width, int& out) {
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + width, out);
    return ec == std::errc() && end == text.data() + at + width;
  };
  int year = 0;
  int month = 0;
  int day = 0;
  if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day)) return false;
  // The month has to be checked before the last line uses it as an index. Testing against 1 also
  // catches negative numbers, as in "2026-03--5", where the day reads as -5.
  if (month < 1 || month > 12 || day < 1) return false;
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // February gets a day more in a leap year: 2024-02-29 compares 29 with 28 + 1 and passes. 1900
  // is divisible by 100 but not by 400, so 1900-02-29 fails.
  return day <= kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

// Serves both --since and --until. The date is kept as text; with fixed width and the year first,
// comparing the strings compares the days, which PeriodRefusal relies on: "2026-03-05" sorts
// before "2026-10-01".
std::string ApplyDate(std::string_view value, std::optional<std::string>& out) {
  if (!IsIsoDate(value)) return Joined({"Datum als JJJJ-MM-TT", "date as YYYY-MM-DD"});
  out = std::string(value);
  return Taken();
}

std::string ApplyCsv(std::string_view value, CommandLine& out) {
  if (value == "excel") {
    out.csvForExcel = true;
  } else if (value == "rfc4180") {
    // Set although false is the default, so that a later --csv=rfc4180 overrides an earlier
    // --csv=excel.
    out.csvForExcel = false;
  } else {
    return Joined({"excel oder rfc4180", "excel or rfc4180"});
  }
  return Taken();
}

std::string ApplyClock(std::string_view value, CommandLine& out) {
  if (!ParseClock(value, out.headlessOptions.clock)) {
    return Joined({"Uhrzeit als HH:MM:SS", "time of day as HH:MM:SS"});
  }
  return Taken();
}

// A WAV file's header is written again at its end, which standard output cannot take.
std::string ApplyWav(std::string_view value, CommandLine& out) {
  if (value == "-") {
    return Joined({"der Ton geht nur in eine Datei, nicht auf die Standardausgabe",
                   "the sound goes to a file only, not to standard output"});
  }
  // Assigning replaces an earlier value: of two --wav options the last one counts.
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
    return Joined(
        {"register-driver, register-font oder fault", "register-driver, register-font or fault"});
  }
  return Taken();
}

std::string ApplyPupil(std::string_view value, CommandLine& out) {
  if (!IsValidPupilName(value)) {
    return Joined({"ein Name aus 1 bis 64 Zeichen (UTF-8, ohne Steuerzeichen)",
                   "a name of 1 to 64 characters (UTF-8, no control characters)"});
  }
  out.pupil = value;
  return Taken();
}

// Every option, in the order of the help text; the headless backend's options stand
// indented under --headless there.
constexpr std::array kOptions = {
    Option{"--help", "", Needs::Nothing, "diese Hilfe", "this help (-h)",
           [](std::string_view, CommandLine& out) {
             // The value can be ignored here and in the other entries with an empty placeholder,
             // because ApplyArgument has already refused an option of that kind with a value.
             out.help = true;
             return Taken();
           }},
    Option{"--version", "", Needs::Nothing, "Version (-V)", "",
           [](std::string_view, CommandLine& out) {
             out.version = true;
             return Taken();
           }},
    Option{"--adapter", "NAME", Needs::Nothing, "Grafikkarte",
           "graphics adapter:\n"
           "vga (640x480, Standard/default), ega, cga, herc, att,\n"
           "pc3270, ibm8514, none",
           ApplyAdapter},
    Option{"--fullscreen", "", Needs::Nothing, "Vollbild",
           "full screen (Alt+Enter, F11 im Fenster)",
           [](std::string_view, CommandLine& out) {
             out.window.fullscreen = true;
             return Taken();
           }},
    Option{"--window", "WxH", Needs::Nothing, "Fenstergröße", "window size, e.g. 1280x960",
           ApplyWindow},
    Option{"--seed", "N", Needs::Nothing, "feste Aufgabenfolge", "fixed exercises", ApplySeed},
    Option{"--worksheet", "AREA", Needs::Nothing, "Arbeitsblatt zum Drucken",
           "printable worksheet (1-7)", ApplyWorksheet},
    Option{"--count", "N", Needs::Worksheet, "Aufgaben auf dem Blatt",
           "exercises on it (1-1000, 20)", ApplyCount},
    Option{"--history", "FILE", Needs::Nothing, "Verlauf der Übungen",
           "history of the exercises\n"
           "(Standard/default: $XDG_DATA_HOME/kvadrum2/history.sqlite3)",
           [](std::string_view value, CommandLine& out) {
             // Appends instead of replacing, so each --history adds a file in the order given.
             // Whether several are allowed depends on --report and --export and is decided later
             // by HistoryRefusal.
             out.historyPaths.emplace_back(value);
             return Taken();
           }},
    Option{"--no-history", "", Needs::Nothing, "nichts aufzeichnen", "record nothing",
           [](std::string_view, CommandLine& out) {
             out.noHistory = true;
             return Taken();
           }},
    Option{"--hinweise", "", Needs::Nothing, "Fehler in der Statuszeile erklären",
           "explain mistakes in the status line",
           [](std::string_view, CommandLine& out) {
             out.hints = true;
             return Taken();
           }},
    Option{"--pupil", "NAME", Needs::Nothing, "Schüler (Standard: Anmeldename)",
           "pupil (default: login name)", ApplyPupil},
    Option{"--report", "", Needs::Nothing, "Bericht als HTML aus --history=FILE...",
           "report as HTML",
           [](std::string_view, CommandLine& out) {
             out.report = true;
             return Taken();
           }},
    Option{"--export", "FILE", Needs::Nothing, "alle Eingaben als CSV, als Arbeitsmappe bei .xlsx",
           "\n"
           "every attempt as CSV, a workbook for .xlsx",
           [](std::string_view value, CommandLine& out) {
             out.exportPath = value;
             return Taken();
           }},
    Option{"--csv", "excel|rfc4180", Needs::CsvExport, "CSV mit ; und Dezimalkomma",
           "with ; and decimal commas", ApplyCsv},
    Option{"--since", "DATE", Needs::History, "Übungen ab diesem Tag", "exercises from this day",
           [](std::string_view value, CommandLine& out) { return ApplyDate(value, out.since); }},
    Option{"--until", "DATE", Needs::History, "Übungen bis zu diesem Tag", "up to this day",
           [](std::string_view value, CommandLine& out) { return ApplyDate(value, out.until); }},
    Option{"--output", "FILE", Needs::Output, "Ausgabedatei (Blatt: .pdf ergibt PDF)",
           "output file",
           [](std::string_view value, CommandLine& out) {
             out.output = value;
             return Taken();
           }},
    Option{"--paper", "a4|letter", Needs::Worksheet, "Papier des PDF", "PDF paper (a4)",
           ApplyPaper},
    Option{"--headless", "", Needs::Nothing, "ohne Fenster und Ton", "without window and sound:",
           [](std::string_view, CommandLine& out) {
             out.headless = true;
             return Taken();
           }},
    Option{"--keys", "FILE|-", Needs::Headless, "Tastenskript", "key script",
           [](std::string_view value, CommandLine& out) {
             out.headlessOptions.keysPath = value;
             return Taken();
           }},
    Option{"--clock", "HH:MM:SS", Needs::Headless, "Startzeit der virtuellen Uhr",
           "virtual clock start", ApplyClock},
    Option{"--shots", "DIR", Needs::Headless, "Bildschirmfotos", "screenshots",
           [](std::string_view value, CommandLine& out) {
             out.headlessOptions.shotsDir = value;
             return Taken();
           }},
    Option{"--trace", "FILE", Needs::Headless, "Ereignisprotokoll", "event trace",
           [](std::string_view value, CommandLine& out) {
             out.headlessOptions.tracePath = value;
             return Taken();
           }},
    Option{"--wav", "FILE", Needs::Headless, "Ton als WAV", "sound as WAV", ApplyWav},
    Option{"--inject", "FAULT", Needs::Headless, "register-driver, register-font, fault", "",
           ApplyInject},
};

// The single-letter options and the options they stand for.
struct ShortOption {
  std::string_view name;
  std::string_view longName;
};
// Both long names must also stand in kOptions, since ApplyArgument looks up the translated name
// there and would call it unknown otherwise.
constexpr std::array kShortOptions = {
    ShortOption{"-h", "--help"},
    ShortOption{"-V", "--version"},
};

// Checked at compile time, because HelpLine would cut a longer label without notice. The 1 stands
// for the "=": "--csv=excel|rfc4180" counts 5 + 1 + 13 = 19, which must stay below
// kHelpLabelWidth.
static_assert(std::all_of(kOptions.begin(), kOptions.end(),
                          [](const Option& o) {
                            return o.name.size() + 1 + o.valueName.size() < kHelpLabelWidth;
                          }),
              "every option's name and value leave a blank before its help text");

}  // namespace

// Puts the name before the problem, as in "--count: ...". The name may be a word the user typed
// that matches no option, hence PrintableText.
std::string OptionRefusal(std::string_view option, const std::string& problem) {
  return PrintableText(option) + ": " + problem;
}

// The span refers to the constant table itself, which lives as long as the program, so callers may
// keep it.
std::span<const Option> CommandLineOptions() {
  return kOptions;
}

// Names must match in full and in case; an abbreviation such as "--work" finds nothing and gives
// nullptr. The pointer leads into the constant table and stays valid, which lets ParseCommandLine
// collect such pointers until its pass is over.
const Option* FindOption(std::string_view name) {
  const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                  [name](const Option& o) { return o.name == name; });
  return found == kOptions.end() ? nullptr : &*found;
}

// Returns an empty string for a word that is no short option, and ParseCommandLine uses just that
// to recognise an unknown one.
std::string LongName(std::string_view arg) {
  const auto found = std::find_if(kShortOptions.begin(), kShortOptions.end(),
                                  [arg](const ShortOption& o) { return o.name == arg; });
  return found == kShortOptions.end() ? std::string() : std::string(found->longName);
}

}  // namespace kv
