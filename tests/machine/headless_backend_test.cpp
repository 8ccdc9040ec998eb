// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The headless backend on its own: when script tokens are typed, the virtual
// clock, screenshots and sound files.
#include "headless_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "run/platform.h"
#include "support/files/file_text.h"
#include "support/files/temp_dir.h"
#include "support/machine/program_end.h"
#include "support/machine/trace.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

struct Headless {
  explicit Headless(const std::string& keys, HeadlessOptions options = {}) {
    dir = test::NewTestDir("headless");
    options.keysPath = (dir / "keys.txt").string();
    std::ofstream(options.keysPath) << keys;
    backend = std::make_unique<HeadlessBackend>(options);
    InitPlatform(p, *backend, Adapter::Vga);
    std::string error;
    EXPECT_TRUE(backend->Start(p, error)) << error;
  }
  int64_t Now() { return backend->NowMs(); }

  fs::path dir;
  std::unique_ptr<HeadlessBackend> backend;
  Platform p;
};

TEST(HeadlessBackend, TokensAreTypedOneAtATimeWhenDue) {
  Headless h("wait 100 \"ab\" wait 50 Esc");
  EXPECT_EQ(ReadKey(h.p), 'a');
  EXPECT_EQ(h.Now(), 100) << "a blocking read moves the clock to the token's time";
  EXPECT_FALSE(KeyPressed(h.p)) << "the test finds the buffer empty; b is typed meanwhile";
  EXPECT_EQ(h.Now(), 110) << "the key test costs 10 ms";
  EXPECT_TRUE(KeyPressed(h.p));
  EXPECT_EQ(ReadKey(h.p), 'b');
  int tests = 0;
  while (!KeyPressed(h.p)) ++tests;
  EXPECT_EQ(tests, 5);
  EXPECT_EQ(h.Now(), 160);
  EXPECT_EQ(ReadKey(h.p), 27);
  Delay(h.p, 1000);
  EXPECT_EQ(h.Now(), 1160);
  EXPECT_TRUE(test::ClosesTheWindow([&h] { KeyPressed(h.p); }))
      << "an exhausted script closes the window";
}

TEST(HeadlessBackend, AKeyTestThatMayWaitMovesTheClockAsManyTestsWould) {
  Headless h("wait 1000 \"a\" wait 50 \"b\"");
  Delay(h.p, 5);
  // Until 10:00:00.35 of the clock: the first 10 ms step at or after 350 ms.
  EXPECT_FALSE(KeyPressedIdlingUntil(h.p, TimeOfDay{10, 0, 0, 35}));
  EXPECT_EQ(h.Now(), 355);
  EXPECT_FALSE(KeyPressedIdlingUntil(h.p, TimeOfDay{10, 0, 0, 35})) << "a time past: one step";
  EXPECT_EQ(h.Now(), 365);
  // Until a time beyond the token's: on to the step at which a is typed, and no further.
  EXPECT_FALSE(KeyPressedIdlingUntil(h.p, TimeOfDay{11, 0, 0, 0}));
  EXPECT_EQ(h.Now(), 1005);
  EXPECT_TRUE(KeyPressedIdlingUntil(h.p, TimeOfDay{11, 0, 0, 0}));
  EXPECT_EQ(ReadKey(h.p), 'a');
  EXPECT_FALSE(KeyPressedIdlingUntil(h.p, TimeOfDay{9, 59, 59, 0})) << "past: one step";
  EXPECT_EQ(h.Now(), 1015);
  EXPECT_FALSE(KeyPressedIdlingUntil(h.p, TimeOfDay{10, 0, 5, 0}));
  EXPECT_EQ(h.Now(), 1055) << "b is due 50 ms after a";
  EXPECT_TRUE(KeyPressed(h.p));
}

TEST(HeadlessBackend, AheadFillsTheBufferAtOnceAndAFlushDropsIt) {
  Headless h("wait 20 F1 ahead \"x\" wait 30 \"y\"");
  EXPECT_EQ(ReadKey(h.p), 0);
  EXPECT_EQ(ReadKey(h.p), 0x3B);
  // x came with F1; a flush of the buffer throws it away, y is not yet due.
  while (KeyPressed(h.p)) ReadKey(h.p);
  EXPECT_EQ(ReadKey(h.p), 'y');
}

TEST(HeadlessBackend, AFlushDoesNotEatAKeyThatArrivesDuringIt) {
  Headless h("wait 5 \"a\" \"b\" wait 100 Esc");
  while (KeyPressed(h.p)) ReadKey(h.p);  // types a while it finds the buffer empty
  EXPECT_EQ(ReadKey(h.p), 'a');
  while (KeyPressed(h.p)) ReadKey(h.p);
  while (KeyPressed(h.p)) ReadKey(h.p);  // a second flush without waiting eats b
  EXPECT_EQ(ReadKey(h.p), 27);
}

TEST(HeadlessBackend, KeysTypedAheadFirstAreInTheBufferFromTheStart) {
  Headless h("ahead \"x\" ahead F1 wait 50 \"y\"");
  EXPECT_FALSE(BufferEmpty(h.p));
  while (KeyPressed(h.p)) ReadKey(h.p);
  EXPECT_EQ(ReadKey(h.p), 'y');
}

TEST(HeadlessBackend, ShiftAndCapsLockChangeTheShiftBytes) {
  Headless h("Shift wait 5 CapsLock Shift Enter");
  const uint8_t before = BiosByte(h.p, kBiosShiftState1);
  EXPECT_FALSE(KeyPressed(h.p));
  EXPECT_EQ(BiosByte(h.p, kBiosShiftState1), before ^ kLeftShiftDown);
  while (BiosByte(h.p, kBiosShiftState1) == (before ^ kLeftShiftDown)) KeyPressed(h.p);
  EXPECT_EQ(BiosByte(h.p, kBiosShiftState1), before ^ kLeftShiftDown ^ kCapsLockOn);
  EXPECT_EQ(ReadKey(h.p), 13);
  EXPECT_EQ(BiosByte(h.p, kBiosShiftState1), before ^ kCapsLockOn);
}

// Standard input is a pipe that holds text and then ends, for a script read as it arrives.
struct StreamedScript {
  explicit StreamedScript(const std::string& text) {
    int fds[2] = {-1, -1};
    EXPECT_EQ(pipe(fds), 0);
    savedStdin = dup(STDIN_FILENO);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    EXPECT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fds[1]);
    HeadlessOptions options;
    options.keysPath = "-";
    backend = std::make_unique<HeadlessBackend>(options);
    InitPlatform(p, *backend, Adapter::Vga);
    std::string error;
    EXPECT_TRUE(backend->Start(p, error)) << error;
  }
  ~StreamedScript() {
    dup2(savedStdin, STDIN_FILENO);
    close(savedStdin);
  }
  StreamedScript(const StreamedScript&) = delete;
  StreamedScript& operator=(const StreamedScript&) = delete;

  int savedStdin = -1;
  std::unique_ptr<HeadlessBackend> backend;
  Platform p;
};

ProgramEnd EndOfReading(Platform& p) {
  try {
    ReadKey(p);
  } catch (const ProgramEnd& end) {
    return end;
  }
  ADD_FAILURE() << "the read should have ended the program";
  return ProgramEnd{};
}

TEST(HeadlessBackend, AStreamedScriptIsReadLineByLineUpToItsLastLine) {
  StreamedScript s("wait 100 \"a\"\r\n\n# a comment\n\"b\" wait 20 Enter\nEsc");
  EXPECT_EQ(ReadKey(s.p), 'a');
  EXPECT_EQ(s.backend->NowMs(), 100);
  EXPECT_EQ(ReadKey(s.p), 'b');
  EXPECT_EQ(ReadKey(s.p), 13);
  EXPECT_EQ(s.backend->NowMs(), 120);
  EXPECT_EQ(ReadKey(s.p), 27) << "the last line needs no line end";
  const ProgramEnd end = EndOfReading(s.p);
  EXPECT_EQ(end.code, ExitCode::Success);
  EXPECT_EQ(end.kind, EndKind::WindowClosed);
}

TEST(HeadlessBackend, AMalformedStreamedLineEndsTheRunWhenItArrives) {
  StreamedScript s("Enter\n\"open\nEsc\n");
  EXPECT_EQ(ReadKey(s.p), 13);
  testing::internal::CaptureStderr();
  const ProgramEnd end = EndOfReading(s.p);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(end.code, ExitCode::BadUsage);
  EXPECT_EQ(end.kind, EndKind::ScriptError);
  EXPECT_NE(message.find("key script line 2:"), std::string::npos) << message;
}

TEST(HeadlessBackend, TheClockStartsAtItsOptionAndWrapsAtMidnight) {
  HeadlessOptions options;
  options.clock = TimeOfDay{23, 59, 59, 0};
  Headless h("", options);
  Delay(h.p, 1230);
  const TimeOfDay t = GetTime(h.p);
  EXPECT_EQ(t.hours, 0);
  EXPECT_EQ(t.minutes, 0);
  EXPECT_EQ(t.seconds, 0);
  EXPECT_EQ(t.hundredths, 23);
}

TEST(HeadlessBackend, ShotsOfTextModeWriteAPictureAndTheText) {
  HeadlessOptions options;
  Headless probe("");
  options.shotsDir = probe.dir.string();
  Headless h("shot screen Enter", options);
  Write(h.p, "Ende gut, alles gut");
  TextColor(h.p, 0);
  Write(h.p, " unsichtbar");
  EXPECT_EQ(ReadKey(h.p), 13);
  EXPECT_TRUE(fs::exists(probe.dir / "screen.png"));
  const std::string text = test::ReadFile((probe.dir / "screen.txt").string());
  EXPECT_EQ(text.substr(0, text.find('\n')), "Ende gut, alles gut");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

// Nothing is drawn while the clock moves, so a snap whose time falls inside a move
// shows the picture from before it; a snap at the very end of a delay shows what
// the program draws then, as it is written only when the clock moves past it.
TEST(HeadlessBackend, SnapsAreWrittenAsTheClockPassesTheirTimes) {
  Headless probe("");
  HeadlessOptions options;
  options.shotsDir = probe.dir.string();
  options.tracePath = (probe.dir / "trace.txt").string();
  Headless h(
      "snap 1000 end snap 250 tie-a wait 2000 Enter snap 100 early snap 250 tie-b\n"
      "snap 1500 read snap 2005 test snap 9000 never",
      options);
  Write(h.p, "vorher");
  Delay(h.p, 1000);
  Write(h.p, " nachher");
  EXPECT_EQ(ReadKey(h.p), 13);
  EXPECT_EQ(h.Now(), 2000) << "a wait before a snap belongs to the next token";
  EXPECT_THROW(KeyPressed(h.p), ProgramEnd) << "the key test moves the clock, then closes";
  CloseTrace(h.p.trace);
  const std::vector<std::string> expected = {
      "0 write 1 1 0x07 \"vorher\"",
      "100 shot early",
      "250 shot tie-a",
      "250 shot tie-b",
      "1000 write 7 1 0x07 \" nachher\"",
      "1000 shot end",
      "1500 shot read",
      "2000 key 13",
      "2005 shot test",
  };
  EXPECT_EQ(test::ReadLines(options.tracePath), expected);
  auto firstRow = [&](const std::string& name) {
    const std::string text = test::ReadFile((probe.dir / (name + ".txt")).string());
    return text.substr(0, text.find('\n'));
  };
  EXPECT_EQ(firstRow("early"), "vorher");
  EXPECT_EQ(firstRow("tie-b"), "vorher");
  EXPECT_EQ(firstRow("end"), "vorher nachher");
  EXPECT_TRUE(fs::exists(probe.dir / "test.png"));
  EXPECT_FALSE(fs::exists(probe.dir / "never.png")) << "the run ended before 9000 ms";
}

TEST(HeadlessBackend, SoundIsRenderedOverVirtualTime) {
  HeadlessOptions options;
  Headless probe("");
  options.wavPath = (probe.dir / "sound.wav").string();
  Headless h("", options);
  Sound(h.p, 440);
  Delay(h.p, 500);
  Sound(h.p, 65000);  // far above hearing: silent
  Delay(h.p, 500);
  NoSound(h.p);
  h.backend->Finish(h.p);
  const std::string wav = test::ReadFile(options.wavPath);
  ASSERT_EQ(wav.size(), 44u + 44100u * 2u);
  auto sample = [&](std::size_t i) {
    return static_cast<int16_t>(static_cast<uint8_t>(wav[44 + 2 * i]) |
                                (static_cast<uint8_t>(wav[45 + 2 * i]) << 8));
  };
  int loud = 0;
  for (std::size_t i = 0; i < 22050; ++i) loud += std::abs(sample(i)) > 1000;
  EXPECT_GT(loud, 20000);
  for (std::size_t i = 22050 + 200; i < 44100; ++i) ASSERT_EQ(sample(i), 0) << i;
}

// A sound file that would pass what a WAV file holds ends at that size, valid, and
// the run ends at its next wait as after any lost output (the limit is 10 ms here).
TEST(HeadlessBackend, ASoundFileEndsAtTheWavLimitAndTheRunWithIt) {
  HeadlessOptions options;
  Headless probe("");
  options.wavPath = (probe.dir / "sound.wav").string();
  options.wavMaxSamples = 441;
  Headless h("", options);
  Sound(h.p, 440);
  Delay(h.p, 500);
  testing::internal::CaptureStderr();
  NoSound(h.p);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("sound file " + options.wavPath + " incomplete: voll"), std::string::npos)
      << message;
  EXPECT_NE(message.find(" / full, a WAV file holds 0 h 0 min of sound"), std::string::npos)
      << message;
  try {
    Delay(h.p, 10);
    ADD_FAILURE() << "the next wait ends the run";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, ExitCode::Failure);
    EXPECT_EQ(end.kind, EndKind::OutputLost);
  }
  h.backend->Finish(h.p);
  const std::string wav = test::ReadFile(options.wavPath);
  ASSERT_EQ(wav.size(), 44u + 882u);
  EXPECT_EQ(static_cast<unsigned char>(wav[40]) | static_cast<unsigned char>(wav[41]) << 8, 882);
  EXPECT_EQ(static_cast<unsigned char>(wav[4]) | static_cast<unsigned char>(wav[5]) << 8, 918);
}

// A shot that cannot be written is reported once, leaves nothing behind, and ends
// the run at the next wait; the exit handlers that run then are not cut short.
TEST(HeadlessBackend, AShotThatCannotBeWrittenEndsTheRun) {
  Headless probe("");
  HeadlessOptions options;
  options.shotsDir = (probe.dir / "shots").string();
  Headless h("shot first shot second Enter", options);
  fs::remove_all(options.shotsDir);
  testing::internal::CaptureStderr();
  try {
    ReadKey(h.p);
    Delay(h.p, 10);
    ADD_FAILURE() << "the wait after the lost shot ends the run";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, ExitCode::Failure);
    EXPECT_EQ(end.kind, EndKind::OutputLost);
  }
  h.p.machine.exiting = true;
  Delay(h.p, 10);  // the exit handlers' own waits pass
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find("screenshot " + options.shotsDir + "/first.png incomplete"),
            std::string::npos)
      << message;
}

}  // namespace
}  // namespace kv
