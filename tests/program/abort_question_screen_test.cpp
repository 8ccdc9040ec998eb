// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The abort question on the exercise screen of every adapter: its texts (the
// question, the trail of arrows, the status line drawn again on N) stay inside
// the status area below the gauge and left of the frame's right line, so that
// the question changes nothing else on the screen and N leaves the screen
// exactly as it was before Esc.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/abort_confirmation.h"
#include "numbers/nearest.h"
#include "support/machine/png.h"
#include "support/machine/program_run.h"
#include "support/program/screen_fixture.h"

namespace kv::test {
namespace {

constexpr Adapter kAdapters[] = {Adapter::Vga, Adapter::Ega,    Adapter::Cga,    Adapter::Herc,
                                 Adapter::Att, Adapter::Pc3270, Adapter::Ibm8514};

// An answer begun, Esc, the question on the screen, N; then Esc and J end the
// exercise.
const std::string kKeys =
    "Enter \"3\" \"j\" wait 500 \"ab\" wait 200 shot before Esc wait 300 shot question \"n\" "
    "shot after wait 200 Esc \"j\" wait 500 Esc";

struct Rect {
  int left, top, right, bottom;
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// What the question may draw on and clears: below the gauge, inside the frame.
Rect StatusArea(const ScreenMetrics& m) {
  return {2, m.gaugeBottom + 1, m.rightX - 1, m.bottomY - 1};
}

// The pixels in which two pictures differ outside `allowed` (none: anywhere), as a text.
std::string Differences(const RgbImage& a, const RgbImage& b, const Rect* allowed = nullptr) {
  if (a.width != b.width || a.height != b.height) return "other size";
  std::string listed;
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (allowed != nullptr && allowed->Holds(x, y)) continue;
      const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3;
      if (a.rgb[i] == b.rgb[i] && a.rgb[i + 1] == b.rgb[i + 1] && a.rgb[i + 2] == b.rgb[i + 2]) {
        continue;
      }
      if (count++ < 5) listed += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels:" + listed;
}

struct AbortRun {
  ProgramRun run;
  std::vector<TraceLine> asked;     // the texts from the question's first one to N
  std::vector<TraceLine> restored;  // the texts drawn first on N: the status line
};

AbortRun RunAbortQuestion(Adapter adapter, const ScreenMetrics& m) {
  AbortRun r;
  r.run = RunHeadless(kKeys, {"--adapter=" + std::string(ModeOf(adapter)->optionName), "--seed=7"});
  const std::size_t esc = FindLine(r.run.events, "key 27");
  const std::size_t n = FindLine(r.run.events, "key 110", esc);
  for (const TraceLine& t : r.run.events) {
    if (t.event != "text" || t.index < esc) continue;
    // The editor draws the answer once more on Esc; the question begins below the gauge.
    if (t.index < n && (!r.asked.empty() || t.Y() >= m.gaugeBottom)) r.asked.push_back(t);
    if (t.index > n && r.restored.size() < m.statusText.size()) r.restored.push_back(t);
  }
  return r;
}

std::string Joined(const std::vector<TraceLine>& texts, std::size_t from = 0) {
  std::string s;
  for (std::size_t i = from; i < texts.size(); ++i) s += texts[i].text;
  return s;
}

TEST(AbortQuestionScreen, EveryTextOfTheQuestionLiesInsideTheStatusArea) {
  for (const Adapter adapter : kAdapters) {
    SCOPED_TRACE(std::string(ModeOf(adapter)->optionName));
    ScreenFixture screen(adapter);
    Platform& p = screen.platform();
    const ScreenMetrics& m = screen.metrics;
    const AbortRun r = RunAbortQuestion(adapter, m);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const std::string_view question = kAbortQuestion;
    ASSERT_GE(r.asked.size(), question.size());
    EXPECT_EQ(Joined(r.asked, 0).substr(0, question.size()), question);
    EXPECT_EQ(Joined(r.restored), m.statusText);

    // Each character's cell from left to right lies inside the area (the kernel
    // would clip what runs off the screen), and drawn again on an empty screen
    // the texts leave no pixel outside it.
    const Rect area = StatusArea(m);
    for (const std::vector<TraceLine>* texts : {&r.asked, &r.restored}) {
      for (const TraceLine& t : *texts) {
        SetTextStyle(p, kSmallFont, 0, t.Size());
        EXPECT_TRUE(t.X() >= area.left && t.X() + TextWidth(p, t.text) <= area.right)
            << t.body << " ends at " << t.X() + TextWidth(p, t.text);
        SetColor(p, static_cast<uint8_t>(t.Colour()));
        OutTextXY(p, t.X(), t.Y(), t.text);
      }
    }
    int outside = 0;
    for (int y = 0; y <= GetMaxY(p); ++y) {
      for (int x = 0; x <= GetMaxX(p); ++x) outside += screen.At(x, y) != 0 && !area.Holds(x, y);
    }
    EXPECT_EQ(outside, 0) << "pixels drawn outside the status area";

    // The trail begins where it always began and draws whole groups of its text,
    // as many as there is room for.
    std::string_view trail;
    if (m.screenClass == 1) trail = kAbortTrailClass1;
    if (m.screenClass == 3) trail = kAbortTrailClass3;
    const std::string drawn = Joined(r.asked, question.size());
    if (trail.empty()) {
      EXPECT_EQ(drawn, "");
      continue;
    }
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(r.asked[question.size()].X(), Nearest(0.6 * m.rightX));
    EXPECT_EQ(trail.substr(0, drawn.size()), drawn);
    EXPECT_NE(drawn.back(), ' ');
    if (drawn.size() < trail.size()) {
      EXPECT_EQ(trail[drawn.size()], ' ') << "a group cut off";
      const std::size_t nextEnd = trail.find(' ', drawn.size() + 1);
      const std::string_view next = trail.substr(drawn.size(), nextEnd - drawn.size());
      const TraceLine& last = r.asked.back();
      SetTextStyle(p, kSmallFont, 0, m.statusTextSize);
      EXPECT_GT(last.X() + TextWidth(p, last.text) + TextWidth(p, next), area.right)
          << "the next group would have fit";
    }
  }
}

TEST(AbortQuestionScreen, TheQuestionChangesOnlyTheStatusAreaAndNLeavesTheScreenAsItWas) {
  for (const Adapter adapter : kAdapters) {
    SCOPED_TRACE(std::string(ModeOf(adapter)->optionName));
    const ScreenFixture screen(adapter);
    const AbortRun r = RunAbortQuestion(adapter, screen.metrics);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const RgbImage before = ReadShot(r.run.shotsDir, "before");
    ASSERT_GT(before.width, 0);
    const Rect area = StatusArea(screen.metrics);
    const RgbImage question = ReadShot(r.run.shotsDir, "question");
    EXPECT_EQ(Differences(before, question, &area), "");
    EXPECT_NE(Differences(before, question), "") << "the question is shown";
    EXPECT_EQ(Differences(before, ReadShot(r.run.shotsDir, "after")), "");
  }
}

}  // namespace
}  // namespace kv::test
