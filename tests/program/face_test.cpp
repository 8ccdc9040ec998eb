// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The faces in their four states: head colour by state and scheme, mouth, nose
// and hair, on the kernel's framebuffer, on every screen class.
#include "screen/face.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "numbers/nearest.h"
#include "support/program/screen_fixture.h"

namespace kv::test {
namespace {

void SetFlags(ProgramState& s, FaceState face) {
  s.flow.sheetBuilding = face == FaceState::Neutral;
  s.line.helpUsed = face == FaceState::Help;
  s.line.lineCorrect = face != FaceState::Sad;
  s.line.judgeStatus = face == FaceState::Sad ? JudgeStatus::NotAccepted : JudgeStatus::Accepted;
}

TEST(Face, StateFollowsTheFlagsInOrder) {
  struct Case {
    bool sheetBuilding, helpUsed, lineCorrect;
    JudgeStatus status;
    FaceState face;
  };
  const Case cases[] = {
      {true, true, false, JudgeStatus::NotAccepted, FaceState::Neutral},
      {false, true, false, JudgeStatus::NotAccepted, FaceState::Help},
      {false, false, false, JudgeStatus::NotAccepted, FaceState::Sad},
      {false, false, false, JudgeStatus::None, FaceState::Sad},
      {false, false, false, JudgeStatus::NotOrdered, FaceState::Happy},
      {false, false, false, JudgeStatus::Accepted, FaceState::Happy},
      {false, false, true, JudgeStatus::NotAccepted, FaceState::Happy},
      {false, false, true, JudgeStatus::NotOrdered, FaceState::Happy},
  };
  for (const Case& c : cases) {
    ProgramState s;
    s.flow.sheetBuilding = c.sheetBuilding;
    s.line.helpUsed = c.helpUsed;
    s.line.lineCorrect = c.lineCorrect;
    s.line.judgeStatus = c.status;
    EXPECT_EQ(FaceStateFor(s), c.face) << static_cast<int>(c.status);
  }
}

TEST(Face, HeadColourByStateAndScheme) {
  struct Case {
    const char* name;
    FaceState face;
    bool titleShowing;
    JudgeStatus status;
    uint8_t colour, monoWord, monoScreen;
  };
  const Case cases[] = {
      {"neutral", FaceState::Neutral, false, JudgeStatus::Accepted, 15, 15, 15},
      {"help", FaceState::Help, false, JudgeStatus::Accepted, 9, 9, 9},
      {"help on the title", FaceState::Help, true, JudgeStatus::Accepted, 9, 9, 9},
      {"sad", FaceState::Sad, false, JudgeStatus::NotAccepted, 4, 15, 15},
      {"happy on the title", FaceState::Happy, true, JudgeStatus::NotOrdered, 9, 15, 15},
      {"happy, not ordered", FaceState::Happy, false, JudgeStatus::NotOrdered, 14, 15, 15},
      {"happy, accepted", FaceState::Happy, false, JudgeStatus::Accepted, 2, 15, 15},
  };
  struct Scheme {
    Adapter adapter;
    const char* word;
  };
  const Scheme schemes[] = {{Adapter::Vga, ""}, {Adapter::Vga, "SW"}, {Adapter::Herc, ""}};
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) {
      ScreenFixture f(schemes[i].adapter, schemes[i].word);
      SCOPED_TRACE(std::string(c.name) + " scheme " + std::to_string(i));
      SetFlags(f.state, c.face);
      f.state.line.judgeStatus = c.status;
      f.state.flow.titleShowing = c.titleShowing;
      const uint8_t expected = i == 0 ? c.colour : i == 1 ? c.monoWord : c.monoScreen;
      EXPECT_EQ(FaceFillColour(f.state, f.metrics, c.face), expected);
      const ScreenPoint at = FaceCentre(f.metrics, 2);
      DrawFace(f.program, at.x, at.y);
      const ScreenMetrics& m = f.metrics;
      // Inside the head, clear of eyes, nose and mouth.
      EXPECT_EQ(f.At(at.x - m.faceHalfWidth + 2, at.y + m.faceHalfHeight - 2), expected);
      EXPECT_EQ(f.At(at.x + m.faceHalfWidth - 2, at.y - m.faceHalfHeight + 2), expected);
    }
  }
}

// A fresh screen of every class with every face state: `check` draws and looks.
template <typename Check>
void ForEveryClassAndFace(Check check) {
  for (Adapter adapter : {Adapter::Cga, Adapter::Ega, Adapter::Herc, Adapter::Vga}) {
    for (FaceState face : {FaceState::Neutral, FaceState::Help, FaceState::Sad, FaceState::Happy}) {
      ScreenFixture f(adapter);
      SCOPED_TRACE("class " + std::to_string(f.metrics.screenClass) + " state " +
                   std::to_string(static_cast<int>(face)));
      check(f, face);
    }
  }
}

struct Probe {
  int dx, dy;  // from the face's centre
  bool black;
};

TEST(Face, FeaturesByStateOnEveryClass) {
  ForEveryClassAndFace([](ScreenFixture& f, FaceState face) {
    const ScreenMetrics& m = f.metrics;
    SetFlags(f.state, face);
    const ScreenPoint at = FaceCentre(f.metrics, 3);
    const int x = at.x;
    const int y = at.y;
    SetColor(f.platform(), 5);
    DrawFace(f.program, x, y);
    EXPECT_EQ(GetColor(f.platform()), 15);

    const uint8_t head = FaceFillColour(f.state, m, face);
    // Outline in white at the corners.
    EXPECT_EQ(f.At(x - m.faceHalfWidth, y - m.faceHalfHeight), 15);
    EXPECT_EQ(f.At(x + m.faceHalfWidth, y + m.faceHalfHeight), 15);
    EXPECT_EQ(f.At(x + m.faceHalfWidth + 1, y), 0);
    // Eyes.
    EXPECT_EQ(f.At(x - m.eyeDX, y - m.eyeDY), 0);
    EXPECT_EQ(f.At(x + m.eyeDX, y - m.eyeDY), 0);
    EXPECT_EQ(f.At(x - m.eyeDX + m.eyeRadiusX, y - m.eyeDY), 0);
    EXPECT_EQ(f.At(x - m.eyeDX + m.eyeRadiusX + 1, y - m.eyeDY), head);

    std::vector<Probe> probes;
    const bool nose = face != FaceState::Happy;
    probes.push_back({0, 0, nose});
    probes.push_back({-1, m.noseLength - 1, nose});
    probes.push_back({1, -Nearest(2.0 * m.noseLength / 3), nose});
    switch (face) {
      case FaceState::Happy:
        // Both arcs of the smile: lowest in the middle, rising to the ends.
        probes.push_back({0, m.smileOffset1 + m.smileRadiusY, true});
        probes.push_back({0, m.smileOffset2 + m.smileRadiusY, true});
        probes.push_back({0, m.smileOffset2 + m.smileRadiusY + 1, false});
        probes.push_back({0, m.smileOffset1 - 1, false});
        break;
      case FaceState::Sad:
        // The frown: highest in the middle, its ends level with its centre.
        probes.push_back({0, m.frownOffset - m.frownRadiusY, true});
        probes.push_back({m.frownRadiusX, m.frownOffset, true});
        probes.push_back({-m.frownRadiusX, m.frownOffset + 1, true});
        probes.push_back({0, m.frownOffset + 2, false});
        probes.push_back({0, m.frownOffset - m.frownRadiusY - 1, false});
        break;
      case FaceState::Help:
      case FaceState::Neutral:
        // The flat mouth: two rows across.
        probes.push_back({0, m.flatOffset + 1, true});
        probes.push_back({0, m.flatOffset + 2, true});
        probes.push_back({m.flatRadiusX / 2, m.flatOffset + 1, true});
        probes.push_back({-m.flatRadiusX / 2, m.flatOffset + 2, true});
        probes.push_back({0, m.flatOffset + 3, false});
        probes.push_back({0, m.flatOffset - 2, false});
        break;
    }
    for (const Probe& pr : probes) {
      EXPECT_EQ(f.At(x + pr.dx, y + pr.dy), pr.black ? 0 : head) << pr.dx << "," << pr.dy;
    }

    // Hair above the head, in white: one stroke for sad, three for help, five for happy.
    const double base = y - m.faceHalfWidth * m.hairBaseFactor;
    const int centreTop = Nearest(base - (face == FaceState::Sad && m.screenClass == 1 ? 3 : 5));
    const int outer = m.screenClass == 4 ? 11 : 12;
    const bool any = face != FaceState::Neutral;
    const bool three = face == FaceState::Help || face == FaceState::Happy;
    EXPECT_EQ(f.At(x, centreTop), any ? 15 : 0);
    EXPECT_EQ(f.At(x, centreTop - 1), 0);
    EXPECT_EQ(f.At(x + 7, Nearest(base - 5)), three ? 15 : 0);
    EXPECT_EQ(f.At(x - 7, Nearest(base - 5)), three ? 15 : 0);
    EXPECT_EQ(f.At(x + outer, Nearest(base - 4)), face == FaceState::Happy ? 15 : 0);
    EXPECT_EQ(f.At(x - outer, Nearest(base - 4)), face == FaceState::Happy ? 15 : 0);
  });
}

TEST(Face, FiftySevenPixelsSquareOn640x480) {
  ScreenFixture f(Adapter::Vga);
  f.state.flow.sheetBuilding = true;
  DrawFace(f.program, 32, 65);
  // 57 x 57 pixels: x 4..60, y 37..93, head and outline.
  EXPECT_EQ(f.At(4, 37), 15);
  EXPECT_EQ(f.At(60, 93), 15);
  EXPECT_EQ(f.At(3, 65), 0);
  EXPECT_EQ(f.At(61, 65), 0);
  EXPECT_EQ(f.At(32, 94), 0);
  EXPECT_EQ(f.CountIn(4, 37, 60, 93, 0) + f.CountIn(4, 37, 60, 93, 15), 57 * 57);
}

// The celebration stacks faces a few pixels apart: a face drawn over others
// changes its head box and its white hair strokes and nothing else, so the face
// below keeps every pixel the new one does not cover. (The line's face, which
// replaces the face before it, is ReplaceFace's.)
TEST(Face, AFaceDrawnOverOthersLeavesEverythingOutsideItsHeadButItsHair) {
  ForEveryClassAndFace([](ScreenFixture& f, FaceState face) {
    const ScreenMetrics& m = f.metrics;
    const int maxX = GetMaxX(f.platform());
    const int maxY = GetMaxY(f.platform());
    SetFillStyle(f.platform(), kSolidFill, 5);
    Bar(f.platform(), 0, 0, maxX, maxY);
    SetFlags(f.state, face);
    const ScreenPoint at = FaceCentre(m, 3);
    DrawFace(f.program, at.x, at.y);
    int outside = 0;
    int hair = 0;
    for (int y = 0; y <= maxY; ++y) {
      for (int x = 0; x <= maxX; ++x) {
        if (std::abs(x - at.x) <= m.faceHalfWidth && std::abs(y - at.y) <= m.faceHalfHeight)
          continue;
        const uint8_t colour = f.At(x, y);
        hair += colour == 15;
        outside += colour != 5 && colour != 15;
      }
    }
    EXPECT_EQ(outside, 0) << "pixels outside the head in neither the old colour nor white";
    EXPECT_EQ(hair > 0, face != FaceState::Neutral);
  });
}

}  // namespace
}  // namespace kv::test
