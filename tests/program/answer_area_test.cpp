// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Answers stay inside their line's answer area, whatever is typed: a line of 21
// of the widest letter, cleared with Backspace, its last character replaced and
// the line rejected, leaves every pixel outside the area (but for the face and
// the draining gauge) as it was before the line was typed. And each face shows
// only its own hair, whatever face stood on its line before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/face.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "support/machine/png.h"
#include "support/machine/program_run.h"
#include "support/program/screen_fixture.h"

namespace kv::test {
namespace {

constexpr Adapter kAdapters[] = {Adapter::Vga, Adapter::Ega,    Adapter::Cga,    Adapter::Herc,
                                 Adapter::Att, Adapter::Pc3270, Adapter::Ibm8514};

// Whether pixel (x, y) lies where a line's answer or its own verdict may change
// the exercise screen: the answer area of line 1, the face column left of its
// frame line, and the inside of the gauge, which drains and takes the penalty.
bool MayChange(const ScreenMetrics& m, int maxX, int x, int y) {
  const PixelRect area = AnswerArea(m, 1);
  if (x >= area.left && x <= area.right && y >= area.top && y <= area.bottom) return true;
  if (x < maxX - m.gaugeLeft) return true;
  return x > m.gaugeLeft && x < maxX && y > m.gaugeTop && y < m.gaugeBottom;
}

// The pixels that differ between two shots outside what may change, as a text.
std::string StrayPixels(const RgbImage& before, const RgbImage& after, const ScreenMetrics& m) {
  if (before.width != after.width || before.height != after.height) return "other size";
  std::string stray;
  int count = 0;
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) {
      if (MayChange(m, before.width - 1, x, y)) continue;
      const std::size_t i = (static_cast<std::size_t>(y) * before.width + x) * 3;
      if (before.rgb[i] == after.rgb[i] && before.rgb[i + 1] == after.rgb[i + 1] &&
          before.rgb[i + 2] == after.rgb[i + 2]) {
        continue;
      }
      if (count++ < 5) stray += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels:" + stray;
}

TEST(AnswerArea, TheWidestAnswerLeavesNothingOutsideItsArea) {
  const std::string ms(21, 'm');
  const std::string keys = "Enter \"3\" \"j\" wait 500 shot before \"" + ms +
                           "\" shot typed Backspace shot cleared \"" + ms +
                           "w\" shot replaced Enter wait 3500 shot rejected Esc \"j\" wait 500 Esc";
  for (const Adapter adapter : kAdapters) {
    const std::string name(ModeOf(adapter)->optionName);
    SCOPED_TRACE(name);
    const ProgramRun run = RunHeadless(keys, {"--adapter=" + name, "--seed=7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const ScreenFixture layout(adapter);
    const RgbImage before = ReadShot(run.shotsDir, "before");
    ASSERT_GT(before.width, 0);
    for (const char* shot : {"typed", "cleared", "replaced", "rejected"}) {
      EXPECT_EQ(StrayPixels(before, ReadShot(run.shotsDir, shot), layout.metrics), "")
          << "after " << shot;
    }
    // And the area itself is blank again once the line is cleared.
    const RgbImage cleared = ReadShot(run.shotsDir, "cleared");
    const PixelRect area = AnswerArea(layout.metrics, 1);
    EXPECT_EQ(ColoursIn(cleared, area.left, area.top, area.right, area.bottom), std::set<int>{0});
  }
}

struct FaceLook {
  const char* name;
  void (*set)(ProgramState&);
};

const FaceLook kFaces[] = {
    {"neutral", [](ProgramState& s) { s.flow.sheetBuilding = true; }},
    {"help", [](ProgramState& s) { s.line.helpUsed = true; }},
    {"sad",
     [](ProgramState& s) {
       s.line.lineCorrect = false;
       s.line.judgeStatus = JudgeStatus::NotAccepted;
     }},
    {"happy, not ordered",
     [](ProgramState& s) {
       s.line.lineCorrect = false;
       s.line.judgeStatus = JudgeStatus::NotOrdered;
     }},
    {"happy", [](ProgramState& s) { s.line.judgeStatus = JudgeStatus::Accepted; }},
};

void DrawFaceOnLine3(ScreenFixture& f, const FaceLook& look) {
  f.state.flow.sheetBuilding = false;
  f.state.line.helpUsed = false;
  f.state.line.lineCorrect = true;
  f.state.line.judgeStatus = JudgeStatus::None;
  look.set(f.state);
  const ScreenPoint centre = FaceCentre(f.metrics, 3);
  ReplaceFace(f.program, centre.x, centre.y);
}

TEST(Faces, EachFaceShowsOnlyItsOwnHairWhateverStoodThereBefore) {
  for (const Adapter adapter : kAdapters) {
    for (const FaceLook& last : kFaces) {
      ScreenFixture alone(adapter);
      DrawFaceOnLine3(alone, last);
      for (const FaceLook& first : kFaces) {
        SCOPED_TRACE(std::string(ModeOf(adapter)->optionName) + ": " + first.name + ", then " +
                     last.name);
        ScreenFixture f(adapter);
        DrawFaceOnLine3(f, first);
        DrawFaceOnLine3(f, last);
        const auto& drawn = f.kernel.platform.graphics.pixels;
        const auto& expected = alone.kernel.platform.graphics.pixels;
        ASSERT_EQ(drawn.size(), expected.size());
        int differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
        EXPECT_EQ(differing, 0) << "pixels unlike the face drawn alone";
      }
    }
  }
}

}  // namespace
}  // namespace kv::test
