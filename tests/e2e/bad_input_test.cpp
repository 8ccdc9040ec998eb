// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Bad input and faults, run on the real executable: every one ends with a clear
// message (one line on standard error, no raw control bytes) and its exit code,
// and nothing that was asked for is lost without a word.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/files/temp_dir.h"
#include "support/machine/program_run.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct Case {
  std::string name;
  std::vector<std::string> args;  // "{dir}" stands for a fresh folder of the case
  std::string keys;               // written to {dir}/keys
  std::string message;            // a part of standard error; empty: standard error stays empty
  int exitCode;
  std::string stdoutPath = {};  // standard output goes there
};

std::string Expand(std::string arg, const std::string& dir) {
  for (std::size_t at = arg.find("{dir}"); at != std::string::npos; at = arg.find("{dir}"))
    arg.replace(at, 5, dir);
  return arg;
}

ProgramRun RunCase(const Case& c, std::string& dir) {
  dir = NewTestDir("bad-input").string();
  std::ofstream(dir + "/keys", std::ios::binary) << c.keys;
  RunRequest request;
  request.headless = false;
  for (const std::string& arg : c.args) request.args.push_back(Expand(arg, dir));
  request.stdoutPath = c.stdoutPath;
  request.killAfterMs = 60000;  // a run that does not end is killed and fails
  return RunProgram(request);
}

// One line of message; an unknown option is followed by the usage line.
void ExpectOneCleanLine(const std::string& err) {
  const bool unknownOption = err.find("unknown option") != std::string::npos;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), unknownOption ? 2 : 1) << err;
  if (unknownOption) {
    EXPECT_NE(err.find("\nAufruf / usage: kvadrum2 "), std::string::npos) << err;
  }
  for (const char c : err) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 || c == '\n') << "a raw control byte on standard error: " << err;
  }
}

TEST(BadInput, EveryCaseEndsWithItsMessageAndCode) {
  const std::string wait = "wait 100 Esc\n";
  const std::vector<Case> cases = {
      // Key scripts that are not scripts.
      {"endless file", {"--headless", "--keys=/dev/zero"}, "", "line is longer than 1 MiB", 2},
      {"folder", {"--headless", "--keys={dir}"}, "", "cannot read the key script", 2},
      {"missing", {"--headless", "--keys={dir}/none"}, "", "No such file", 2},
      {"overlong UTF-8", {"--headless", "--keys={dir}/keys"}, "Esc\n\"\xC0\xAF\"", ":2: ", 2},
      {"surrogate", {"--headless", "--keys={dir}/keys"}, "\"\xED\xA0\x80\"", "not UTF-8", 2},
      {"stray byte in a comment", {"--headless", "--keys={dir}/keys"}, "# \xFF\n", ":1: ", 2},
      {"byte-order mark", {"--headless", "--keys={dir}/keys"}, "\xEF\xBB\xBF" + wait, "", 0},
      {"control bytes of a token",
       {"--headless", "--keys={dir}/keys"},
       "Esc\x1B[2J",
       "unknown token 'Esc\\x1B[2J'",
       2},
      {"a long token quoted short",
       {"--headless", "--keys={dir}/keys"},
       std::string(900000, 'x'),
       "'" + std::string(60, 'x') + "...'",
       2},
      // Outputs that cannot take what is written.
      {"full trace",
       {"--headless", "--keys={dir}/keys", "--trace=/dev/full"},
       wait,
       "trace /dev/full incomplete: No space left on device",
       1},
      {"sound file on a full disk, refused at the start",
       {"--headless", "--keys={dir}/keys", "--wav=/dev/full"},
       wait,
       "cannot write the sound file /dev/full: No space left on device",
       2},
      {"trace on a full standard output",
       {"--headless", "--keys={dir}/keys", "--trace=-"},
       wait,
       "trace (stdout) incomplete",
       1,
       "/dev/full"},
      {"worksheet on a full standard output",
       {"--worksheet=3"},
       "",
       "worksheet not written: No space left on device",
       1,
       "/dev/full"},
      {"shots folder that is a file",
       {"--headless", "--keys={dir}/keys", "--shots={dir}/keys"},
       wait,
       "cannot create the screenshot folder",
       2},
      {"trace that cannot be opened",
       {"--headless", "--trace={dir}/no/trace"},
       "",
       "cannot write the trace",
       2},
      {"help on a full standard output",
       {"--help"},
       "",
       "output not written: No space left on device",
       1,
       "/dev/full"},
      {"version on a full standard output",
       {"--version"},
       "",
       "output not written: No space left on device",
       1,
       "/dev/full"},
      // Outputs that are no files, and histories that are not there.
      {"report onto standard output's name",
       {"--report", "--history={dir}/h", "--output=/dev/stdout"},
       "",
       "/dev/stdout: ein Datenstrom, keine Datei / a stream, not a file",
       2},
      {"export onto a device",
       {"--export=/dev/null", "--history={dir}/h"},
       "",
       "/dev/null: keine gewöhnliche Datei (ein Gerät oder FIFO) / not a regular file",
       2},
      {"worksheet onto standard output's name",
       {"--worksheet=3", "--output=/dev/fd/1"},
       "",
       "a stream, not a file",
       2},
      {"report and export into one file",
       {"--report", "--history={dir}/h", "--output={dir}/r", "--export={dir}/./r"},
       "",
       "the same file for --output and --export",
       2},
      {"report of a named history that is missing",
       {"--report", "--history={dir}/\x1B[2Jh", "--output={dir}/r"},
       "",
       "\\x1B[2Jh: Verlauf nicht gefunden / history not found",
       1},
      {"history that is a device",
       {"--headless", "--keys={dir}/keys", "--history=/dev/zero"},
       wait,
       "/dev/zero: keine Datei (ein Gerät, FIFO oder Ordner) / not a file",
       0},
      // Options that are refused together or alone.
      {"trace and sound in one file",
       {"--headless", "--trace={dir}/out", "--wav={dir}/./out"},
       "",
       "--wav: dieselbe Datei für --trace und --wav / the same file for --trace and --wav",
       2},
      {"trace into the shots folder",
       {"--headless", "--trace={dir}", "--shots={dir}"},
       "",
       "the same file for --trace and --shots",
       2},
      {"sound to standard output", {"--headless", "--wav=-"}, "", "not to standard output", 2},
      {"worksheet headless", {"--worksheet=2", "--headless"}, "", "not with --headless", 2},
      {"escape sequence in an option",
       {"--adapter=\x1B[2J\nx"},
       "",
       "unknown adapter '\\x1B[2J\\x0Ax'",
       2},
      {"escape sequence in an option's name",
       {"--\x1B]0;x\x07"},
       "",
       "--\\x1B]0;x\\x07: unbekannte Option",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir;
    const ProgramRun run = RunCase(c, dir);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (c.message.empty()) {
      EXPECT_TRUE(run.err.empty()) << run.err;
    } else {
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
      ExpectOneCleanLine(run.err);
    }
    EXPECT_FALSE(fs::exists(dir + "/r")) << "nothing is written";
  }
  // Devices and descriptor names stay what they were; SQLite left no journal.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
  EXPECT_FALSE(fs::exists("/dev/zero-journal"));
}

// A folder that the user may not write: a history in it is read as it lies, a
// new history and the screenshots are refused at the start for what it is.
TEST(BadInput, AFolderThatMayNotBeWrittenIsSaidAsSuch) {
  const fs::path dir = NewTestDir("read-only-folder");
  const fs::path folder = dir / "ro";
  fs::create_directory(folder);
  std::ofstream(dir / "keys") << "wait 100 Enter \"3\" \"j\" wait 100 \"x\" Enter Esc \"j\" Esc\n";
  RunRequest recording;
  recording.headless = false;
  recording.args = {"--headless", "--keys=" + (dir / "keys").string(),
                    "--history=" + (folder / "h.sqlite3").string()};
  ASSERT_EQ(RunProgram(recording).exitCode, 0);
  // A copy the teacher may read, in a folder the teacher may not write.
  fs::permissions(folder / "h.sqlite3", fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::others_read);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  fs::create_directory(dir / "out");
  fs::permissions(dir / "out", fs::perms::all);
  RunRequest request;
  request.headless = false;
  if (geteuid() == 0) {
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "root, and no setpriv to drop it";
    request.prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  request.args = {"--report", "--history=" + (folder / "h.sqlite3").string(),
                  "--output=" + (dir / "out" / "r.html").string()};
  const ProgramRun report = RunProgram(request);
  EXPECT_EQ(report.exitCode, 0) << report.err;
  EXPECT_EQ(report.err, "");
  EXPECT_NE(report.out.find("1 Übung, 1 Zeile"), std::string::npos) << report.out;
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"h.sqlite3"}) << "nothing made beside it";

  request.args = {"--headless", "--keys=" + (dir / "keys").string(),
                  "--history=" + (folder / "new.sqlite3").string()};
  const ProgramRun history = RunProgram(request);
  EXPECT_EQ(history.exitCode, 0);
  EXPECT_NE(history.err.find("new.sqlite3: Ordner ist schreibgeschützt / folder is read-only"),
            std::string::npos)
      << history.err;
  ExpectOneCleanLine(history.err);

  request.args = {"--headless", "--keys=" + (dir / "keys").string(), "--shots=" + folder.string()};
  const ProgramRun shots = RunProgram(request);
  EXPECT_EQ(shots.exitCode, 2);
  EXPECT_NE(shots.err.find("cannot write into the screenshot folder"), std::string::npos)
      << shots.err;
  ExpectOneCleanLine(shots.err);
}

TEST(BadInput, ScriptsPastTheirBoundsAreRefusedNamingTheLine) {
  const std::string dir = NewTestDir("big-script").string();
  {
    // 65 MiB of lines of 64 bytes that would each be fine.
    std::ofstream big(dir + "/big", std::ios::binary);
    const std::string lines = [] {
      std::string line = "wait 1 Enter Esc F1 \"abc\" # a line of 64 bytes ";
      line.resize(63, '.');
      std::string text;
      for (int i = 0; i < 1024; ++i) text += line + '\n';
      return text;
    }();
    for (std::size_t written = 0; written <= (std::size_t{65} << 20); written += lines.size())
      big << lines;
  }
  RunRequest request;
  request.headless = false;
  request.args = {"--headless", "--keys=" + dir + "/big"};
  request.killAfterMs = 60000;
  const ProgramRun run = RunProgram(request);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(":1048577: "), std::string::npos) << "the first line past 64 MiB";
  EXPECT_NE(run.err.find("the script is longer than 64 MiB"), std::string::npos) << run.err;
  ExpectOneCleanLine(run.err);

  // A streamed line without an end: refused at the bound, however much more comes.
  RunRequest streamed;
  streamed.keysFromStdin = true;
  streamed.stdinText = "wait 10 Enter\n" + std::string(std::size_t{3} << 20, 'x');
  streamed.killAfterMs = 60000;
  const ProgramRun stream = RunProgram(streamed);
  EXPECT_EQ(stream.exitCode, 2);
  EXPECT_NE(stream.err.find("line 2: "), std::string::npos) << stream.err;
  EXPECT_NE(stream.err.find("the line is longer than 1 MiB"), std::string::npos) << stream.err;
  ExpectOneCleanLine(stream.err);
}

TEST(BadInput, ShotsGoIntoAFolderMadeForThemAndAreWholeFiles) {
  const std::string dir = NewTestDir("shots").string();
  RunRequest request;
  request.headless = false;
  request.args = {"--headless", "--keys=" + dir + "/keys", "--shots=" + dir + "/a/b"};
  std::ofstream(dir + "/keys") << "wait 100 shot title Enter wait 100 shot menu";
  const ProgramRun run = RunProgram(request);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir + "/a/b/title.png"));
  EXPECT_TRUE(fs::exists(dir + "/a/b/menu.txt"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir + "/a/b"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"menu.png", "menu.txt", "title.png"}))
      << "no temporary file is left";
}

// Memory that runs out while a big key script is read ends as a run-time fault,
// with one message, not with an abort.
TEST(BadInput, OutOfMemoryEndsWithItsCodeAndOneMessage) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  if (access("/usr/bin/prlimit", X_OK) != 0) GTEST_SKIP() << "no prlimit";
  const std::string dir = NewTestDir("out-of-memory").string();
  {
    std::string line = "wait 1 Enter Esc F1 \"abc\" # a line of 64 bytes ";
    line.resize(63, '.');
    line += '\n';
    std::string lines;
    for (int i = 0; i < 1024; ++i) lines += line;
    std::ofstream big(dir + "/big", std::ios::binary);
    for (int i = 0; i < 900; ++i) big << lines;
  }
  RunRequest request;
  request.headless = false;
  request.prefix = {"/usr/bin/prlimit", "--as=" + std::to_string(std::size_t{100} << 20)};
  request.args = {"--headless", "--keys=" + dir + "/big"};
  request.killAfterMs = 60000;
  const ProgramRun run = RunProgram(request);
  EXPECT_EQ(run.exitCode, 70) << run.err;
  EXPECT_EQ(run.err, "kvadrum2: zu wenig Speicher / out of memory\n");
#endif
}

// A screenshot that the disk cannot take (files may not grow past 3000 bytes):
// one message names it, and libpng adds no line of its own.
TEST(BadInput, AFailedShotIsSaidOnce) {
  if (access("/usr/bin/prlimit", X_OK) != 0) GTEST_SKIP() << "no prlimit";
  const std::string dir = NewTestDir("failed-shot").string();
  std::ofstream(dir + "/keys") << "wait 100 shot title Esc\n";
  RunRequest request;
  request.headless = false;
  request.prefix = {"/usr/bin/prlimit", "--fsize=3000"};
  request.ignoredSignals = {SIGXFSZ};
  request.args = {"--headless", "--keys=" + dir + "/keys", "--shots=" + dir + "/shots"};
  const ProgramRun run = RunProgram(request);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("title.png incomplete: File too large"), std::string::npos) << run.err;
  ExpectOneCleanLine(run.err);
  EXPECT_TRUE(fs::is_empty(dir + "/shots")) << "no part of a picture is left";
}

// A long wait renders hours of sound: a signal still ends the run at once, with
// 128 + n, and the sound file is valid up to where it stopped.
TEST(BadInput, ASignalEndsALongSoundAndLeavesAValidFile) {
  const std::string dir = NewTestDir("long-sound").string();
  std::ofstream(dir + "/keys") << "wait 36000000 Enter\n";
  RunRequest request;
  request.headless = false;
  request.args = {"--headless", "--keys=" + dir + "/keys", "--wav=" + dir + "/sound.wav"};
  request.signalAfterMs = 100;
  request.signal = SIGTERM;
  request.killAfterMs = 20000;
  const ProgramRun run = RunProgram(request);
  EXPECT_EQ(run.exitCode, 128 + SIGTERM);
  const std::string wav = ReadFile(dir + "/sound.wav");
  ASSERT_GE(wav.size(), 44u);
  const auto le32 = [&wav](std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(wav[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(wav[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(wav[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(wav[at + 3])) << 24;
  };
  EXPECT_EQ(le32(40), wav.size() - 44) << "the data size is what the file holds";
  EXPECT_EQ(le32(4), wav.size() - 8);
  EXPECT_LT(wav.size(), std::size_t{4} << 30);
}

TEST(BadInput, SignalsIgnoredAtStartStayIgnored) {
  RunRequest request;
  request.keysFromStdin = true;
  request.stdinText = "wait 100 Enter\n";
  request.ignoredSignals = {SIGHUP};
  request.signal = SIGHUP;
  request.signalAfterMs = 300;
  const ProgramRun run = RunProgram(request);
  EXPECT_EQ(run.exitCode, 0) << "the end of standard input closes the window";
  EXPECT_TRUE(Contains(EventsWithoutTime(run), "exit 0"));
}

// With standard output a pipe whose reader has gone, a trace written there is a
// lost output (code 1, not death by SIGPIPE); without it the run is not hurt.
TEST(BadInput, AClosedStandardOutputIsNoSignal) {
  RunRequest request;
  request.headless = false;
  const std::string dir = NewTestDir("closed-stdout").string();
  std::ofstream(dir + "/keys") << "wait 100 Esc\n";
  request.args = {"--headless", "--keys=" + dir + "/keys", "--trace=-"};
  request.stdoutClosedPipe = true;
  const ProgramRun traced = RunProgram(request);
  EXPECT_EQ(traced.exitCode, 1);
  EXPECT_NE(traced.err.find("trace (stdout) incomplete: Broken pipe"), std::string::npos)
      << traced.err;
  request.args = {"--headless", "--keys=" + dir + "/keys"};
  const ProgramRun quiet = RunProgram(request);
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_TRUE(quiet.err.empty()) << quiet.err;
}

}  // namespace
}  // namespace kv::test
