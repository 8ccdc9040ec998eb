// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The key script's snaps end to end: pictures taken at a moment of virtual time
// while the program is busy with a celebration or a verdict's pause, and a snap
// read from standard input after its time. A first run without snaps tells the
// moments; the same keys with snaps must run exactly as before.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "exercise/level_mix.h"
#include "exercise/random.h"
#include "picture/picture.h"
#include "support/core/term_notation.h"
#include "support/machine/png.h"
#include "support/machine/program_run.h"
#include "support/program/session.h"

namespace kv::test {
namespace {

constexpr uint64_t kSeed = 5;

// The lines the program's generator makes for the first sheets of an area.
std::vector<SheetLine> Lines(char level, int count) {
  RandomGenerator random;
  random.Seed(kSeed);
  std::vector<SheetLine> lines(static_cast<std::size_t>(count));
  for (auto& line : lines) MakeExerciseLine(ChooseExerciseKind(level, random), random, line);
  return lines;
}

// Title, then training area `level` chosen and confirmed.
std::string Start(char level) {
  return std::string("wait 100 Enter wait 100 \"") + level + "\" wait 50 \"j\" wait 300 ";
}

const std::string kAbort = " wait 50 Esc \"j\" wait 100 Esc";

std::string Snap(int64_t ms, const std::string& name) {
  return "snap " + std::to_string(ms) + " " + name + "\n";
}

// The trace without the shots: what snaps must leave as it was.
std::vector<std::string> WithoutShots(const std::vector<TraceLine>& trace) {
  std::vector<std::string> lines;
  for (const TraceLine& t : trace) {
    if (t.event != "shot") lines.push_back(t.line);
  }
  return lines;
}

// The shots of the trace, with their times.
std::vector<std::string> Shots(const std::vector<TraceLine>& trace) {
  std::vector<std::string> lines;
  for (const TraceLine& t : EventsNamed(trace, "shot")) lines.push_back(t.line);
  return lines;
}

bool SamePicture(const RgbImage& a, const RgbImage& b) {
  return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// The centres of the celebration's score faces on 640x480 for ten right lines
// of ten (difficulty 1): five in the upper row, five in the lower.
std::vector<std::pair<int, int>> ScoreFaceCentres() {
  std::vector<std::pair<int, int>> centres;
  for (int j = 1; j <= 5; ++j) {
    const int x = static_cast<int>(std::nearbyint(639 * 0.168 * j));
    centres.push_back({x, 2 * 72 - 12});
    centres.push_back({x, 5 * 72 + 12});
  }
  return centres;
}

// The SUPER of the celebration: white text of size 21 at height 216.
bool IsSuper(const TraceLine& t) {
  return t.event == "text" && t.Y() == 216 && t.Size() == 21 && t.Colour() == 15;
}

TEST(Snap, CelebrationIsSnappedDuringItsTuneAndRightAfterItsDance) {
  const auto lines = Lines('3', 15);
  std::string keys = Start('3');
  for (const SheetLine& line : lines) keys += KeysFor(line.expected) + " Enter wait 20 ";
  keys += "wait 20000" + kAbort;

  Session plain(keys);
  ASSERT_EQ(plain.Run({.seed = kSeed}), 0);
  const std::vector<TraceLine> before = plain.Trace();
  // The faces are drawn when the celebration begins, with its first SUPER; the
  // melody follows in notes of 100 ms; the SUPER's dance is drawn at one instant.
  std::optional<int64_t> begins;
  int64_t dance = 0;
  for (const TraceLine& t : before) {
    if (!IsSuper(t)) continue;
    if (!begins) begins = t.ms;
    dance = t.ms;
  }
  ASSERT_TRUE(begins.has_value());
  const int64_t inTune = *begins + 1150;
  ASSERT_LT(inTune, dance - 1);

  Session snapped(Snap(dance, "dance") + keys + "\n" + Snap(inTune, "tune") +
                  Snap(dance - 1, "waiting"));
  // The picture the program shows during the delay that contains each snap's time.
  std::map<int64_t, RgbImage> seen;
  snapped.backend.onDelay = [&](Platform& p, int ms) {
    for (int64_t at : {inTune, dance}) {
      const int64_t now = snapped.backend.NowMs();
      if (now <= at && at < now + ms) seen[at] = RenderPicture(p, true);
    }
  };
  ASSERT_TRUE(snapped.started) << snapped.startError;
  ASSERT_EQ(snapped.Run({.seed = kSeed}), 0);
  const std::vector<TraceLine> after = snapped.Trace();
  EXPECT_EQ(WithoutShots(after), WithoutShots(before));
  EXPECT_EQ(Shots(after), (std::vector<std::string>{std::to_string(inTune) + " shot tune",
                                                    std::to_string(dance - 1) + " shot waiting",
                                                    std::to_string(dance) + " shot dance"}));

  const std::string shots = (snapped.Dir() / "shots").string();
  const RgbImage tune = ReadShot(shots, "tune");
  const RgbImage danced = ReadShot(shots, "dance");
  ASSERT_EQ(tune.width, 640);
  EXPECT_TRUE(SamePicture(tune, seen[inTune]));
  EXPECT_TRUE(SamePicture(danced, seen[dance])) << "the picture once the dance is drawn";
  EXPECT_TRUE(SamePicture(ReadShot(shots, "waiting"), tune)) << "nothing drawn since the tune";
  for (auto [x, y] : ScoreFaceCentres()) {
    EXPECT_EQ(ColoursIn(tune, x, y, x, y), std::set<int>{2}) << x << "," << y;
    EXPECT_EQ(ColoursIn(danced, x, y, x, y), std::set<int>{2}) << x << "," << y;
  }
  // The SUPER stands further right after its dance than during the tune.
  auto superRight = [](const RgbImage& image) {
    int right = -1;
    for (int x = 0; x < 640; ++x) {
      if (ColoursIn(image, x, 216, x, 250).contains(15)) right = x;
    }
    return right;
  };
  EXPECT_GT(superRight(danced), superRight(tune));
  EXPECT_GT(superRight(tune), 0);
}

constexpr int kAnswerX = 259;     // where the answers begin on 640x480
constexpr int kAnswerEnd = 565;   // and where their area ends, before the gauge
constexpr int kLine1Y = 48;       // answer top edge of line 1 on 640x480
constexpr int kLine1Bottom = 73;  // above the editor's line under it

TEST(Snap, VerdictPauseShowsTheRejectedAnswerAndThenTheMessageInLightRed) {
  const std::string keys =
      Start('3') + KeysFor(Term("j^2+2jw+w^2")) + " Enter wait 5000 Esc \"j\" wait 100 Esc";
  const ProgramRun plain = RunHeadless(keys, {"--seed=5"});
  ASSERT_EQ(plain.exitCode, 0);
  const std::size_t enter = FindLine(plain, "key 13", FindLine(plain, "key 106"));
  const std::size_t message = FindLine(plain, "\"n\"", FindLine(plain, "tone 1360", enter));
  ASSERT_LT(message, plain.trace.size());
  const int64_t judged = plain.events[enter].ms + 1000;  // in the buzz after the Enter
  const int64_t told = plain.events[message].ms + 500;   // "nicht akzeptiert" for 1000 ms

  const ProgramRun snapped =
      RunHeadless(Snap(told, "told") + keys + "\n" + Snap(judged, "judged"), {"--seed=5"});
  ASSERT_EQ(snapped.exitCode, 0);
  EXPECT_EQ(WithoutShots(snapped.events), WithoutShots(plain.events));
  EXPECT_EQ(Shots(snapped.events),
            (std::vector<std::string>{std::to_string(judged) + " shot judged",
                                      std::to_string(told) + " shot told"}));
  // The answer in light red with its matched beginning in white; later the message
  // alone, in light red, where the answer was.
  const RgbImage answer = ReadShot(snapped.shotsDir, "judged");
  const RgbImage verdict = ReadShot(snapped.shotsDir, "told");
  ASSERT_EQ(answer.width, 640);
  ASSERT_EQ(verdict.width, 640);
  EXPECT_EQ(ColoursIn(answer, kAnswerX, kLine1Y, kAnswerEnd, kLine1Bottom),
            (std::set<int>{0, 12, 15}));
  EXPECT_EQ(ColoursIn(verdict, kAnswerX, kLine1Y, kAnswerEnd, kLine1Bottom),
            (std::set<int>{0, 12}));
  EXPECT_EQ(PaletteRgb(12), 0xFF5555u);
}

// Read from standard input only once the program needs its line, a snap whose
// time has passed is written at once: with the picture and at the time of a
// shot typed right after it.
TEST(Snap, ASnapReadAfterItsTimeIsWrittenAtOnce) {
  RunRequest request;
  request.keysFromStdin = true;
  request.stdinText = "wait 100 Enter wait 2000 shot menu\nsnap 500 past shot now\n";
  const ProgramRun run = RunProgram(request);
  ASSERT_EQ(run.exitCode, 0);
  const std::vector<TraceLine> events = EventsNamed(run.events, "shot");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].body, "shot menu");
  EXPECT_EQ(events[1].body, "shot past");
  EXPECT_EQ(events[2].body, "shot now");
  EXPECT_GE(events[1].ms, events[0].ms) << "its line is read after the shot of the menu";
  EXPECT_EQ(events[1].ms, events[2].ms);
  EXPECT_EQ(events[1].index + 1, events[2].index);
  const RgbImage past = ReadShot(run.shotsDir, "past");
  ASSERT_GT(past.width, 0);
  EXPECT_TRUE(SamePicture(past, ReadShot(run.shotsDir, "now")));
}

}  // namespace
}  // namespace kv::test
