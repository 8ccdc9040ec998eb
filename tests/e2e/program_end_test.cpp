// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Every end of the program, run on the real executable, headless.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "command_line/command_line.h"
#include "support/machine/program_run.h"

namespace kv::test {
namespace {

// Runs the executable with a key script, options or a signal, then checks its exit code, its trace
// and its two output streams; the CommandLineParse tests call the parser directly and start no
// process. A trace line is a time in milliseconds, a space and an event. EventsFrom compares what
// happened and in which order without the times, while TimeOf and TimeOfEvent measure how long a
// pause lasted. The farewell write is the shared anchor: the events from its first appearance on
// show how a run ended.
const std::string kFarewellWrite = "write 1 2 0x0E \"Besuch mich bald wieder,   Servus !\"";

// The events after the time, from the first one that matches `first` on.
std::vector<std::string> EventsFrom(const ProgramRun& run, const std::string& first) {
  // The times are dropped first, so `first` must equal the whole event, attribute byte and quoted
  // text included.
  auto events = EventsWithoutTime(run);
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i] == first) return {events.begin() + static_cast<std::ptrdiff_t>(i), events.end()};
  }
  // An event that never came gives an empty list, which fails a comparison with expected events.
  return {};
}

// Reads the digits before the first space: "120 silence" gives 120.
int64_t TimeOf(const std::string& line) {
  return std::stoll(line.substr(0, line.find(' ')));
}

// Returns the time of the first match only; an event traced twice is measured at its earlier line.
// The text after the first space must match completely.
int64_t TimeOfEvent(const ProgramRun& run, const std::string& event) {
  for (const auto& line : run.trace) {
    if (line.substr(line.find(' ') + 1) == event) return TimeOf(line);
  }
  // -1 marks a missing event. Two missing events would differ by 0, so a test that expects no
  // pause must check first that its event exists.
  return -1;
}

TEST(ProgramEnd, EmptyScriptEndsWithTheFarewellAndRestoresTheMachine) {
  const ProgramRun run = RunHeadless("");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_FALSE(run.trace.empty());
  // The handler's last steps: farewell in yellow on row 2, the start-up cursor, exit 0.
  EXPECT_EQ(EventsFrom(run, kFarewellWrite),
            (std::vector<std::string>{kFarewellWrite, "cursor 6 7", "exit 0"}));
  EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(ProgramEnd, StartUpClicksAndHidesTheCursor) {
  const ProgramRun run = RunHeadless("");
  const auto events = EventsWithoutTime(run);
  // An assertion and not an expectation, because the lines below index the first four events.
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events[0], "silence");
  EXPECT_EQ(events[1], "cursor 63 63");
  EXPECT_EQ(events[2], "tone 440");
  EXPECT_EQ(events[3], "silence");
  // Position i in the trace and in the event list is the same line, so this is the length of the
  // click: tone on at index 2, off at index 3, 3 ms later.
  EXPECT_EQ(TimeOf(run.trace[3]) - TimeOf(run.trace[2]), 3);
}

TEST(ProgramEnd, NoAdapterShowsTheGraphicsErrorForThreeSeconds) {
  // Enter is scripted after 10000 ms, far beyond the 3000 ms expected below, so the pause has to
  // run out by itself and not through a key.
  const ProgramRun run = RunHeadless("wait 10000 Enter", {"--adapter=none"});
  EXPECT_EQ(run.exitCode, 0);
  const std::string error = "write 1 1 0x0F \"Graphics error: Graphics hardware not detected\"";
  const std::string problem = "write 1 3 0x0F \"Probleme mit der Grafikkarte des Computers! \"";
  const auto tail = EventsFrom(run, error);
  ASSERT_GE(tail.size(), 2u);
  EXPECT_EQ(tail[1], problem);
  EXPECT_EQ(TimeOfEvent(run, kFarewellWrite) - TimeOfEvent(run, error), 3000);
  // The error is written in text mode; no event of a switch to graphics may appear.
  EXPECT_TRUE(Events(run, "graphics").empty());
}

TEST(ProgramEnd, RegistrationFailuresShowTheirTextsForTheirPauses) {
  struct Case {
    std::string inject;
    std::string text;
    int pauseMs;
  };
  for (const Case& c :
       {Case{"register-driver", " Registrierungsfehler bei BGI-Dateien. Ende ", 2000},
        Case{"register-font", " Registrierungsfehler bei SmallFont-Datei. Ende", 0}}) {
    SCOPED_TRACE(c.inject);
    const ProgramRun run = RunHeadless("wait 10000 Enter", {"--inject=" + c.inject});
    EXPECT_EQ(run.exitCode, 0);
    const std::string message = "write 1 1 0x0F \"" + c.text + "\"";
    // Needed for the case with a pause of 0: if both the message and the farewell were missing, -1
    // - -1 would also give 0 and the next check would pass.
    ASSERT_GE(TimeOfEvent(run, message), 0);
    EXPECT_EQ(TimeOfEvent(run, kFarewellWrite) - TimeOfEvent(run, message), c.pauseMs);
    EXPECT_TRUE(Events(run, "graphics").empty()) << "no graphics screen opens";
    EXPECT_TRUE(Events(run, "tone").empty()) << "the main loop never starts";
  }
}

TEST(ProgramEnd, PrintScreenDoesNothingWhileTheProgramRuns) {
  const ProgramRun run =
      RunHeadless("wait 100 PrintScreen wait 100 Enter wait 100 PrintScreen \"1\" PrintScreen");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(Events(run, "printscreen").empty());
}

TEST(ProgramEnd, EscOnTheTitleEndsTheProgram) {
  const ProgramRun run = RunHeadless("wait 100 Esc wait 100 Enter");
  EXPECT_EQ(run.exitCode, 0);
  const auto events = EventsWithoutTime(run);
  // The farewell exit writes the line, then the handler writes it once more.
  EXPECT_EQ(std::count(events.begin(), events.end(), kFarewellWrite), 2);
  EXPECT_EQ(events.back(), "exit 0");
}

TEST(ProgramEnd, ClosingTheWindowEndsAsThePupilsChoice) {
  // Closes the window on the title, after an area was chosen, and after Esc was pressed following
  // a choice.
  for (const char* keys : {"wait 100 close", "wait 100 Enter wait 100 \"2\" wait 100 close",
                           "wait 100 Enter \"2\" Esc wait 100 close"}) {
    SCOPED_TRACE(keys);
    const ProgramRun run = RunHeadless(keys);
    EXPECT_EQ(run.exitCode, 0);
    // Three events are the farewell, the cursor and the exit line. The farewell is therefore
    // written once here, unlike after Esc on the title, where a second write makes this tail
    // longer.
    EXPECT_EQ(EventsFrom(run, kFarewellWrite).size(), 3u);
  }
}

TEST(ProgramEnd, FaultInTheExerciseScreenClosesGraphicsBeforeTheFarewell) {
  const ProgramRun run =
      RunHeadless("wait 100 Enter wait 100 \"3\" wait 100 \"j\" wait 100 Esc", {"--inject=fault"});
  EXPECT_EQ(run.exitCode, 70);
  const auto events = EventsWithoutTime(run);
  const auto farewell = std::find(events.begin(), events.end(), kFarewellWrite);
  // Must stop the test when the farewell is missing, since the iterator bounds the search below.
  ASSERT_NE(farewell, events.end());
  ASSERT_GE(farewell - events.begin(), 1);
  // Searches only the events before the farewell; std::find returns the end of that range, here
  // `farewell` itself, when the return to text mode is not among them.
  EXPECT_NE(std::find(events.begin(), farewell, "graphics text"), farewell);
  EXPECT_EQ(std::count(events.begin(), events.end(), "graphics 640x480"), 2)
      << "title and exercise";
  EXPECT_TRUE(run.err.empty()) << "no run-time error report: " << run.err;
}

TEST(ProgramEnd, SignalsEndThroughTheExitHandler) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    RunRequest request;
    // The script goes in through standard input here, in place of the keys RunHeadless takes.
    request.keysFromStdin = true;
    request.stdinText = "wait 100 Enter\n";
    request.signal = signal;
    request.signalAfterMs = 300;
    const ProgramRun run = RunProgram(request);
    // The shell convention for a death by signal: SIGINT is 2 and gives 130, SIGTERM is 15 and
    // gives 143.
    EXPECT_EQ(run.exitCode, 128 + signal);
    EXPECT_EQ(EventsFrom(run, kFarewellWrite),
              (std::vector<std::string>{kFarewellWrite, "cursor 6 7",
                                        "exit " + std::to_string(128 + signal)}));
  }
}

TEST(ProgramEnd, MalformedKeyScriptIsRefusedWithItsLine) {
  // The quote opened in the second line is never closed, so the message has to carry line number
  // 2.
  const ProgramRun run = RunHeadless("Enter\n\"open\nEsc\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(":2:"), std::string::npos) << run.err;
  // The script is checked as a whole before the program starts: even the valid Enter in the first
  // line leaves no event.
  EXPECT_TRUE(run.trace.empty());
}

TEST(ProgramEnd, CommandLineOptions) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string out;  // part of standard output
    bool errorLine;   // exactly one line on standard error
  };
  const std::vector<Case> cases = {
      {{"--help"}, 0, "--headless", false},
      {{"-h"}, 0, "^2..^9", false},
      {{"--version"}, 0, "kvadrum2 (KVADRUM 2) ", false},
      {{"-V"}, 0, "\nLicense GPL-2.0-or-later: ", false},
      {{"--adapter=ps2"}, 2, "", true},
      {{"--help=yes"}, 2, "", true},
      {{"--seed=-4"}, 2, "", true},
      {{"--keys=x.txt"}, 2, "", true},  // a headless option without --headless
      {{"--worksheet=8"}, 2, "", true},
      {{"--worksheet=3", "--count=0"}, 2, "", true},
      {{"--worksheet=3", "--count=1001"}, 2, "", true},
      {{"--count=3"}, 2, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    RunRequest request;
    // Without this the case of --keys without --headless could not be tested.
    request.headless = false;
    request.args = c.args;
    const ProgramRun run = RunProgram(request);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    if (c.errorLine) {
      // One line holds for these refusals only; an unknown option adds a usage line and has its
      // own test.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    } else {
      EXPECT_TRUE(run.err.empty()) << run.err;
    }
  }
}

TEST(ProgramEnd, AnUnknownOptionEndsWithTheUsageLine) {
  // Short options are neither bundled (-hV) nor given a value (-h=1), and case counts: -V is
  // known, -v is not.
  for (const char* arg : {"--frobnicate", "-x", "-help", "-hV", "-v", "-h=1"}) {
    SCOPED_TRACE(arg);
    RunRequest request;
    request.headless = false;
    request.args = {arg};
    const ProgramRun run = RunProgram(request);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    // The argument is echoed whole, so -h=1 keeps its value, whereas the parser cuts a long option
    // at the equals sign and names --foo for --foo=bar.
    EXPECT_EQ(run.err, "kvadrum2: " + std::string(arg) +
                           ": unbekannte Option (--help zeigt alle) / unknown option (--help "
                           "lists them)\nAufruf / usage: kvadrum2 [Optionen/options] [SW]\n");
  }
}

TEST(ProgramEnd, WordsAreParametersOptionsAnywhere) {
  // Options are taken out first: the monochrome word may stand before or after them.
  const ProgramRun run = RunHeadless("wait 100 Esc", {"SW"});
  EXPECT_EQ(run.exitCode, 0);
  // Attribute 0x0F in place of 0x0E is the only difference from kFarewellWrite, so a yellow
  // farewell would leave this list empty.
  EXPECT_FALSE(EventsFrom(run, "write 1 2 0x0F \"Besuch mich bald wieder,   Servus !\"").empty())
      << "the farewell is white in monochrome mode";
}

TEST(CommandLineParse, RefusalsNameTheOptionAndWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // The bare message: the executable puts "kvadrum2: " before it and a line end after it.
    std::string error;
  };
  // Many values lie just outside what is accepted: a width of 159 where 160 passes, 24:00:00, a
  // count of 1001. Hours need two digits, the X in a size and the paper name must be lower case,
  // and a seed takes no plus sign. The last case shows the order of checks: --keys=k lacks
  // --headless, yet the unknown --foo is reported, because it is met while the options are still
  // being read.
  const std::vector<Case> cases = {
      {{"--foo=bar"},
       "--foo: unbekannte Option (--help zeigt alle) / unknown option (--help lists "
       "them)\nAufruf / usage: kvadrum2 [Optionen/options] [SW]"},
      {{"---help"},
       "---help: unbekannte Option (--help zeigt alle) / unknown option (--help lists "
       "them)\nAufruf / usage: kvadrum2 [Optionen/options] [SW]"},
      {{"--fullscreen=yes"}, "--fullscreen: erwartet keinen Wert / takes no value"},
      {{"--help="}, "--help: erwartet keinen Wert / takes no value"},
      {{"--adapter"},
       "--adapter: braucht einen Wert (--adapter=...) / needs a value (--adapter=...)"},
      {{"--headless", "--wav="},
       "--wav: braucht einen Wert (--wav=...) / needs a value (--wav=...)"},
      {{"--adapter=VGA2"},
       "--adapter: unbekannte Grafikkarte 'VGA2' / unknown adapter 'VGA2' (vga ega cga herc att "
       "pc3270 ibm8514 none)"},
      {{"--window=159x120"},
       "--window: Größe als BREITExHÖHE, z.B. 1280x960 / size as WIDTHxHEIGHT, e.g. 1280x960"},
      {{"--window=640X480"},
       "--window: Größe als BREITExHÖHE, z.B. 1280x960 / size as WIDTHxHEIGHT, e.g. 1280x960"},
      {{"--seed=+5"}, "--seed: erwartet eine Zahl ab 0 / expects a number from 0"},
      {{"--worksheet=0"}, "--worksheet: Trainingsgebiet 1 bis 7 / training area 1 to 7"},
      {{"--worksheet=1", "--count=1001"}, "--count: Anzahl 1 bis 1000 / count 1 to 1000"},
      {{"--headless", "--clock=24:00:00"},
       "--clock: Uhrzeit als HH:MM:SS / time of day as HH:MM:SS"},
      {{"--headless", "--clock=9:00:00"},
       "--clock: Uhrzeit als HH:MM:SS / time of day as HH:MM:SS"},
      {{"--headless", "--inject=crash"},
       "--inject: register-driver, register-font oder fault / register-driver, register-font or "
       "fault"},
      // Options that need another are checked after all options were read: the last
      // headless one is named, and --headless before --worksheet.
      {{"--shots=d", "--keys=k"}, "--keys: nur mit --headless / only with --headless"},
      {{"--count=3", "--clock=10:00:00"}, "--clock: nur mit --headless / only with --headless"},
      {{"--count=3"}, "--count: nur mit --worksheet / only with --worksheet"},
      {{"--output=a.pdf"},
       "--output: nur mit --report oder --worksheet / only with --report or --worksheet"},
      {{"--worksheet=2", "--paper=A4"}, "--paper: a4 oder letter / a4 or letter"},
      {{"--worksheet=2", "--paper=letter"},
       "--paper: nur mit --output=DATEI.pdf / only with --output=FILE.pdf"},
      {{"--worksheet=2", "--paper=a4", "--output=blatt.txt"},
       "--paper: nur mit --output=DATEI.pdf / only with --output=FILE.pdf"},
      {{"--worksheet=2", "--output="},
       "--output: braucht einen Wert (--output=...) / needs a value (--output=...)"},
      {{"--keys=k", "--foo"},
       "--foo: unbekannte Option (--help zeigt alle) / unknown option (--help lists "
       "them)\nAufruf / usage: kvadrum2 [Optionen/options] [SW]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    // A fresh result and message for each case, so nothing set before one refusal reaches the
    // next.
    CommandLine line;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, line, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLineParse, OptionsAreTakenOutOfTheWords) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(
      {"SW", "--keys=-", "--headless", "--clock=23:59:30", "--shots=s", "--trace=t", "--wav=w",
       "--inject=register-font", "--adapter=herc", "--window=160x120", "--fullscreen",
       "--seed=18446744073709551615", "x", "-", "--", "--seed=1"},
      line, error))
      << error;
  // "--" ends the options and is itself dropped, so the --seed=1 behind it stays a word. A single
  // "-" is a word too.
  EXPECT_EQ(line.parameters, (std::vector<std::string>{"SW", "x", "-", "--seed=1"}));
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.headlessOptions.keysPath, "-");
  // 23 * 3600 + 59 * 60 + 30 = 82800 + 3540 + 30 = 86370 seconds.
  EXPECT_EQ(line.headlessOptions.clock.hours * 3600 + line.headlessOptions.clock.minutes * 60 +
                line.headlessOptions.clock.seconds,
            86370);
  EXPECT_EQ(line.headlessOptions.shotsDir, "s");
  EXPECT_EQ(line.headlessOptions.tracePath, "t");
  EXPECT_EQ(line.headlessOptions.wavPath, "w");
  EXPECT_EQ(line.inject, InjectedFault::RegisterFont);
  EXPECT_EQ(line.adapter, Adapter::Herc);
  EXPECT_TRUE(line.window.fullscreen);
  EXPECT_EQ(line.window.width, 160);
  EXPECT_EQ(line.window.height, 120);
  // The largest unsigned 64-bit number has to survive unchanged; it also shows that the --seed=1
  // after "--" did not replace it.
  EXPECT_EQ(line.seed, 18446744073709551615u);
  EXPECT_FALSE(line.help || line.version);

  CommandLine sheet;
  // --count and --paper stand before the --worksheet and --output they depend on, which is allowed
  // because such needs are checked after the last option. Area 7 and count 1000 are the upper
  // limits.
  ASSERT_TRUE(ParseCommandLine(
      {"--count=1000", "--paper=letter", "--output=Blatt.Pdf", "--worksheet=7"}, sheet, error))
      << error;
  EXPECT_EQ(sheet.worksheetArea, 7);
  EXPECT_EQ(sheet.worksheetCount, 1000);
  EXPECT_EQ(sheet.output, "Blatt.Pdf");
  // The ending is compared without regard to case, though the name itself is kept as typed.
  EXPECT_TRUE(OutputIsPdf(sheet));
  EXPECT_EQ(sheet.paper, Paper::Letter);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST(WorksheetCommand, PrintsTheSameSheetForTheSameSeed) {
  RunRequest request;
  request.headless = false;
  request.args = {"--worksheet=5", "--count=12", "--seed=77"};
  // Two separate processes, so equal sheets can come only from the seed and not from state left in
  // memory.
  const ProgramRun first = RunProgram(request);
  const ProgramRun second = RunProgram(request);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.out, second.out);
  // rfind with position 0 can match only at the start, so this tests how the sheet begins.
  EXPECT_EQ(first.out.rfind("KVADRUM 2 – Arbeitsblatt: Binome / mittel\n", 0), 0u) << first.out;
  EXPECT_NE(first.out.find("\nLösungen\n"), std::string::npos);
  EXPECT_NE(first.out.find("\n12. ("), std::string::npos);
  // Counted over exercises and solutions together: 12 exercises give 12 equals signs in the whole
  // output.
  EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '='), 12);
  // Only the arguments are replaced; with --count left out, the sheet must have a number 20 and no
  // number 21.
  request.args = {"--worksheet=1", "--seed=1"};
  const ProgramRun defaults = RunProgram(request);
  EXPECT_NE(defaults.out.find("\n20. "), std::string::npos) << "20 exercises by default";
  EXPECT_EQ(defaults.out.find("\n21. "), std::string::npos);
}

}  // namespace
}  // namespace kv::test
