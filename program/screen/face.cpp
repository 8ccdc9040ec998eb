// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "screen/face.h"

#include "colour/palette.h"
#include "numbers/nearest.h"
#include "state/program.h"
#include "ui/colour_scheme.h"

namespace kv {
namespace {

// The help face is light blue even on a monochrome scheme.
constexpr uint8_t kHelpFaceColour = kLightBlue;

// The x values are whole pixels from the face's centre line and negative y is up. The y values are
// fractional because DrawHair adds them to an unrounded base and rounds only the sum.
struct HairStroke {
  int x1;
  double y1;  // offset from the hair base
  int x2;
  double y2;
};

// The five strokes of the happy face; the help face has the first three.
constexpr HairStroke kHairClasses1To3[] = {
    {0, 0, 0, -5}, {3, 0, 7, -5}, {-3, 0, -7, -5}, {6, 1, 12, -4}, {-6, 1, -12, -4}};
constexpr HairStroke kHairClass4[] = {
    {0, 0, 0, -5}, {4, 0, 7, -5}, {-4, 0, -7, -5}, {6, 1, 11, -4}, {-6, 1, -11, -4}};
// The widest stroke reaches this far from the middle.
constexpr int kHairHalfWidth = 12;

// The hair rises above the head box, where the head's fill does not reach.
void EraseHairAbove(Platform& p, const ScreenMetrics& m, int x, int y) {
  const int headTop = y - m.faceHalfHeight;
  // The 5 is the height of the tallest strokes in both tables, so any earlier hair is covered.
  // With y = 100, a half width of 20 and a factor of 0.6 the base is 88 and the hair top 83; with
  // a half height of 14 the head starts at 86, so rows 83 to 85 are blanked.
  const int hairTop = Nearest(y - m.faceHalfWidth * m.hairBaseFactor - 5);
  // Hair that stays inside the head box vanishes under the new head's fill, and the bar below
  // would have its top under its bottom.
  if (hairTop >= headTop) return;
  SetFillStyle(p, kSolidFill, kBlack);
  Bar(p, x - kHairHalfWidth, hairTop, x + kHairHalfWidth, headTop - 1);
}

void DrawHair(Platform& p, const ScreenMetrics& m, FaceState face, int x, int y) {
  const double base = y - m.faceHalfWidth * m.hairBaseFactor;
  const HairStroke* strokes = m.screenClass == 4 ? kHairClass4 : kHairClasses1To3;
  // The count takes strokes from the front of the table, so the three inner ones must stay first
  // there.
  int count = 0;
  switch (face) {
    case FaceState::Happy:
      count = 5;
      break;
    case FaceState::Help:
      count = 3;
      break;
    // The sad face has one upright stroke, shorter on class 1, and returns before the table is
    // used.
    case FaceState::Sad: {
      const int top = m.screenClass == 1 ? -3 : -5;
      SetColor(p, kWhite);
      Line(p, x, Nearest(base), x, Nearest(base + top));
      return;
    }
    case FaceState::Neutral:
      return;
  }
  SetColor(p, kWhite);
  for (int i = 0; i < count; ++i) {
    const HairStroke& s = strokes[i];
    Line(p, x + s.x1, Nearest(base + s.y1), x + s.x2, Nearest(base + s.y2));
  }
}

// A mouth is one arc drawn twice: the smile at two offsets of its own, the frown
// and the flat mouth one pixel apart.
struct Mouth {
  int offset1, offset2, startAngle, endAngle, radiusX, radiusY;
};

// Help and Neutral share the flat mouth, so only hair and fill colour tell them apart.
Mouth MouthOf(const ScreenMetrics& m, FaceState face) {
  switch (face) {
    case FaceState::Happy:
      return {m.smileOffset1,  m.smileOffset2, m.smileStartAngle,
              m.smileEndAngle, m.smileRadiusX, m.smileRadiusY};
    case FaceState::Sad:
      return {m.frownOffset,   m.frownOffset + 1, m.frownStartAngle,
              m.frownEndAngle, m.frownRadiusX,    m.frownRadiusY};
    case FaceState::Help:
    case FaceState::Neutral:
      break;
  }
  return {m.flatOffset,   m.flatOffset + 1, m.flatStartAngle,
          m.flatEndAngle, m.flatRadiusX,    m.flatRadiusY};
}

void DrawMouth(Program& program, FaceState face, int x, int y) {
  Platform& p = program.platform;
  const Mouth mouth = MouthOf(program.metrics, face);
  SetColor(p, kBlack);
  for (const int offset : {mouth.offset1, mouth.offset2}) {
    Ellipse(p, x, y + offset, mouth.startAngle, mouth.endAngle, mouth.radiusX, mouth.radiusY);
  }
}

}  // namespace

FaceState FaceStateFor(const ProgramState& s) {
  if (s.flow.sheetBuilding) return FaceState::Neutral;
  if (s.line.helpUsed) return FaceState::Help;
  // A false lineCorrect is not enough for a sad face: with NotOrdered or Accepted the result is
  // still Happy, and FaceFillColour then shows NotOrdered in yellow.
  if (!s.line.lineCorrect && s.line.judgeStatus != JudgeStatus::NotOrdered &&
      s.line.judgeStatus != JudgeStatus::Accepted) {
    return FaceState::Sad;
  }
  return FaceState::Happy;
}

uint8_t FaceFillColour(const ProgramState& s, const ScreenMetrics& m, FaceState face) {
  switch (face) {
    case FaceState::Neutral:
      return kWhite;
    case FaceState::Help:
      return kHelpFaceColour;
    case FaceState::Sad:
      return ColourScheme::Red(s.display, m);
    case FaceState::Happy:
      break;
  }
  // The title is tested first, so its face stays light blue whatever judgeStatus holds.
  if (s.flow.titleShowing) return ColourScheme::LightBlue(s.display, m);
  if (s.line.judgeStatus == JudgeStatus::NotOrdered) return ColourScheme::Yellow(s.display, m);
  return ColourScheme::Green(s.display, m);
}

void DrawFace(Program& program, int x, int y) {
  Platform& p = program.platform;
  const ScreenMetrics& m = program.metrics;
  // The state is worked out once, so that fill, nose, mouth and hair agree. The head must be
  // painted first, since its fill would cover the other parts.
  const FaceState face = FaceStateFor(program.state);

  const int left = x - m.faceHalfWidth;
  const int top = y - m.faceHalfHeight;
  const int right = x + m.faceHalfWidth;
  const int bottom = y + m.faceHalfHeight;
  SetFillStyle(p, kSolidFill, FaceFillColour(program.state, m, face));
  Bar(p, left, top, right, bottom);
  SetColor(p, kWhite);
  Rectangle(p, left, top, right, bottom);

  SetFillStyle(p, kSolidFill, kBlack);
  SetColor(p, kBlack);
  FillEllipse(p, x - m.eyeDX, y - m.eyeDY, m.eyeRadiusX, m.eyeRadiusY);
  FillEllipse(p, x + m.eyeDX, y - m.eyeDY, m.eyeRadiusX, m.eyeRadiusY);

  if (face != FaceState::Happy) {
    // About two thirds of the length lies above the centre and the full length below: a noseLength
    // of 7 runs from y - 5 to y + 6. The lines use the black set for the eyes.
    const int noseTop = y - Nearest(2.0 * m.noseLength / 3.0);
    const int noseBottom = y + m.noseLength - 1;
    for (int dx = -1; dx <= 1; ++dx) Line(p, x + dx, noseTop, x + dx, noseBottom);
  }

  DrawMouth(program, face, x, y);
  DrawHair(program.platform, program.metrics, face, x, y);
  // DrawMouth leaves black, and DrawHair returns without setting a colour for a neutral face, so
  // white is set here for every state.
  SetColor(p, kWhite);
}

void ReplaceFace(Program& program, int x, int y) {
  // This has to come before DrawFace, or it would wipe out the new hair.
  EraseHairAbove(program.platform, program.metrics, x, y);
  DrawFace(program, x, y);
}

}  // namespace kv
