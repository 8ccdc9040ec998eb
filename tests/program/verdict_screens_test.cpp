// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The exercise screen while a verdict is shown, kept as PNG files in the
// test's folder to be looked at: verdict_<name>.png.
#include <gtest/gtest.h>

#include "picture/picture.h"
#include "support/program/session.h"

namespace kv::test {
namespace {

// Seed 5, area 3: the first task is (j-w)², expected j²-2jw+w².
const std::string kStart = "wait 100 Enter wait 100 \"3\" wait 50 \"j\" wait 300 ";

struct Verdict {
  std::string name;
  std::string keys;
  int pauseMs;         // the delay during which the picture is taken
  int expectedColour;  // a colour the answer area must show
};

TEST(VerdictScreens, EachVerdictAsThePupilSeesIt) {
  const std::vector<Verdict> verdicts = {
      {"not_ordered", "\"j\" F2 \"-2wj+w\" F2 Enter", 2000, 2},
      {"not_ordered_message", "\"j\" F2 \"-2wj+w\" F2 Enter", 1000, 2},
      {"not_accepted", "\"j\" F2 \"+2jw+w\" F2 Enter", 2000, 12},
      {"not_accepted_message", "\"j\" F2 \"+2jw+w\" F2 Enter", 1000, 12},
  };
  for (const Verdict& v : verdicts) {
    SCOPED_TRACE(v.name);
    Session session(kStart + v.keys + " wait 5000 Esc \"j\" wait 100 Esc");
    ASSERT_TRUE(session.started);
    bool taken = false;
    int answerColourPixels = 0;
    session.backend.onDelay = [&](Platform& p, int ms) {
      if (taken || ms != v.pauseMs || !p.graphics.open) return;
      taken = true;
      WritePng("verdict_" + v.name + ".png", RenderPicture(p, true));
      for (int y = 40; y < 80; ++y) {
        for (int x = 256; x < 560; ++x) answerColourPixels += GetPixel(p, x, y) == v.expectedColour;
      }
    };
    ASSERT_EQ(session.Run({.seed = 5}), 0);
    EXPECT_TRUE(taken);
    EXPECT_GT(answerColourPixels, 20) << "the answer area shows the verdict colour";
  }
}

}  // namespace
}  // namespace kv::test
