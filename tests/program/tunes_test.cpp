// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The tunes through the trace: their notes, lengths and silence with sound off.
#include "ui/tunes.h"

#include <gtest/gtest.h>

#include "run/platform.h"
#include "state/program_state.h"
#include "support/machine/trace.h"

namespace kv {
namespace {

struct Player {
  Player() {
    InitPlatform(platform, backend, Adapter::Vga);
    test::TraceToTemporaryFile(platform.trace);
  }
  ~Player() { CloseTrace(platform.trace); }

  // The trace lines written so far, as "<ms> <event> <fields>".
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const test::TraceLine& t : test::ReadBack(platform.trace)) lines.push_back(t.line);
    return lines;
  }
  // The frequencies of the tones written so far.
  std::vector<std::string> Tones() {
    std::vector<std::string> tones;
    for (const test::TraceLine& t : test::EventsNamed(test::ReadBack(platform.trace), "tone"))
      tones.push_back(t.fields.at(0));
    return tones;
  }

  NullBackend backend;
  Platform platform;
  Settings settings;
};

TEST(Tunes, TempoUpPlaysTheFanfareInNotesOf120Ms) {
  Player p;
  TempoUpTune(p.platform, p.settings);
  const auto tones = p.Tones();
  ASSERT_EQ(tones.size(), 22u);
  for (std::size_t i = 0; i < tones.size(); ++i)
    EXPECT_EQ(tones[i], std::to_string(kFanfareNotes[i]));
  EXPECT_EQ(p.backend.nowMs, 22 * 120);
  EXPECT_EQ(p.Lines().back(), "2640 silence");
}

TEST(Tunes, SweepsLast560MsEachAndFallSilentAboveHearing) {
  for (int sweeps : {0, 1, 3}) {
    Player p;
    SweepTune(p.platform, p.settings, static_cast<uint8_t>(sweeps));
    EXPECT_EQ(p.backend.nowMs, 560 * sweeps);
    const auto tones = p.Tones();
    if (sweeps == 0) {
      EXPECT_TRUE(p.Lines().empty());
      continue;
    }
    EXPECT_EQ(tones.front(), "890");
    EXPECT_EQ(tones.back(), std::to_string(140 - 5 * (2 + sweeps)));
    // 20 m - 110 for the first sweep: m = 7 asks for 30 Hz, m = 6 for 10 Hz (kept as it was),
    // m = 5 for -10 Hz, which as an unsigned 16-bit number lies far above hearing.
    EXPECT_NE(std::find(tones.begin(), tones.end(), "30"), tones.end());
    EXPECT_EQ(std::find(tones.begin(), tones.end(), "10"), tones.end());
    EXPECT_NE(std::find(tones.begin(), tones.end(), "65526"), tones.end());
  }
  // The third sweep starts at 790 Hz and ends on 115 Hz.
  Player three;
  SweepTune(three.platform, three.settings, 3);
  const auto tones = three.Tones();
  EXPECT_NE(std::find(tones.begin(), tones.end(), "840"), tones.end());
  EXPECT_NE(std::find(tones.begin(), tones.end(), "790"), tones.end());
}

TEST(Tunes, BuzzesAndMelody) {
  struct Case {
    void (*play)(Platform&, const Settings&);
    int ms;
    std::size_t tones;
  };
  for (const Case& c : {Case{&WrongAnswerTune, 900, 30}, Case{&AbortSignal, 630, 21},
                        Case{&TopTempoTune, 4000, 34}}) {
    Player p;
    c.play(p.platform, p.settings);
    EXPECT_EQ(p.backend.nowMs, c.ms);
    EXPECT_EQ(p.Tones().size(), c.tones);
    EXPECT_NE(p.Lines().back().find("silence"), std::string::npos);
  }
  Player melody;
  TopTempoTune(melody.platform, melody.settings);
  const auto lines = melody.Lines();
  // ... 704 Hz held for 400 ms, silence, then 300 ms of nothing before the program goes on.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "3300 tone 704");
  EXPECT_EQ(lines.back(), "3700 silence");
  EXPECT_EQ(melody.Tones().front(), "352");
}

TEST(Tunes, SoundOffMakesNoSoundAndTakesNoTime) {
  Player p;
  p.settings.soundOn = false;
  TempoUpTune(p.platform, p.settings);
  SweepTune(p.platform, p.settings, 3);
  WrongAnswerTune(p.platform, p.settings);
  AbortSignal(p.platform, p.settings);
  TopTempoTune(p.platform, p.settings);
  EXPECT_EQ(p.backend.nowMs, 0);
  EXPECT_TRUE(p.Lines().empty());
}

}  // namespace
}  // namespace kv
