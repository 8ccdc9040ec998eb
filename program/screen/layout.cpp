// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "screen/layout.h"

#include <array>
#include <cstdint>

#include "numbers/nearest.h"
#include "state/program.h"

namespace kv {
namespace {

// The values fixed per screen class, one row per value, classes 1 to 4.
template <typename T>
using ByClass = std::array<T, 4>;

constexpr ByClass<uint8_t> kStatusTextSize = {4, 5, 5, 5};
constexpr ByClass<uint8_t> kTermTextSize = {5, 6, 6, 6};
constexpr ByClass<uint8_t> kGaugeTextSize = {8, 12, 12, 18};
constexpr ByClass<int> kBaseTextSize = {8, 10, 10, 15};
constexpr ByClass<double> kTitleScale = {1.1, 1.0, 1.1, 1.0};
constexpr ByClass<double> kStatusX = {0.1, 0.02, 0.05, 0.02};
constexpr ByClass<double> kStatusY = {0.933, 0.943, 0.943, 0.945};
constexpr ByClass<double> kGaugeNumberY = {0.01, 0.01, 0.01, 0.14};
constexpr ByClass<double> kGaugeNumberShift = {0.0, -0.05, -0.05, -0.05};
constexpr ByClass<double> kTaskOffsetShare = {0.33, 0.34, 0.4, 0.37};
constexpr ByClass<double> kAnswerOffsetShare = {0.41, 0.38, 0.45, 0.41};
constexpr ByClass<double> kTextRaiseShare = {0.004, 0.2, 0.2, 0.2};
constexpr ByClass<int16_t> kAnswerShiftX = {5, 5, 5, -9};
constexpr ByClass<double> kSuperXShare = {0.19, 0.19, 0.22, 0.19};
constexpr ByClass<double> kSuperYShare = {0.4, 0.45, 0.45, 0.45};
constexpr ByClass<uint8_t> kGaugeBonus = {29, 66, 66, 92};
constexpr ByClass<double> kGaugeRateBase = {0.06, 0.1, 0.095, 0.139};

constexpr ByClass<int16_t> kEyeRadiusX = {4, 3, 3, 4};
constexpr ByClass<int16_t> kEyeRadiusY = {1, 1, 2, 2};
constexpr ByClass<int16_t> kSmileOffset1 = {2, -1, -3, 1};
constexpr ByClass<int16_t> kSmileOffset2 = {3, 0, -2, 2};
constexpr ByClass<int16_t> kSmileStartAngle = {187, 190, 190, 190};
constexpr ByClass<int16_t> kSmileEndAngle = {353, 350, 350, 350};
constexpr ByClass<int16_t> kSmileRadiusX = {17, 20, 22, 22};
constexpr ByClass<int16_t> kSmileRadiusY = {5, 14, 16, 16};
constexpr ByClass<int16_t> kFrownOffset = {8, 13, 14, 17};
constexpr ByClass<int16_t> kFrownRadiusX = {7, 9, 9, 9};
constexpr ByClass<int16_t> kFrownRadiusY = {2, 3, 3, 3};
constexpr ByClass<int16_t> kFlatOffset = {6, 10, 11, 14};
constexpr ByClass<double> kHairBaseFactor = {0.4, 0.75, 0.6, 1.0};

template <typename T>
T Of(const ByClass<T>& row, uint8_t screenClass) {
  return row.at(static_cast<std::size_t>(screenClass - 1));
}

int16_t Short(int v) {
  return static_cast<int16_t>(v);
}
int16_t NearestShort(double v) {
  return static_cast<int16_t>(Nearest(v));
}

void SetTextSizes(ScreenMetrics& m) {
  const uint8_t k = m.screenClass;
  m.statusTextSize = Of(kStatusTextSize, k);
  m.termTextSize = Of(kTermTextSize, k);
  m.gaugeTextSize = Of(kGaugeTextSize, k);
  const int b = Of(kBaseTextSize, k);
  switch (m.screenClass) {
    case 1:
      m.taskTextSize = static_cast<uint8_t>(m.termTextSize + 2);
      m.exponentTextSize = static_cast<uint8_t>(b - 3);
      m.titleTextSize = static_cast<uint8_t>(b);
      break;
    case 2:
    case 3:
      m.taskTextSize = static_cast<uint8_t>(b - 2);
      m.exponentTextSize = static_cast<uint8_t>(b - 4);
      m.titleTextSize = m.gaugeTextSize;
      break;
    default:
      m.taskTextSize = static_cast<uint8_t>(b - 7);
      m.exponentTextSize = static_cast<uint8_t>(b - 9);
      m.titleTextSize = m.gaugeTextSize;
      break;
  }
}

void SetFaceParameters(ScreenMetrics& m, int maxX, int maxY) {
  const double boxWidth = m.lineBoxWidth;
  const double boxHeight = m.lineBoxHeight;
  switch (m.screenClass) {
    case 1:
      m.faceHalfWidth = NearestShort(boxWidth / 2 * 0.12);
      m.faceHalfHeight = NearestShort(boxHeight * 0.45);
      m.eyeDX = Short(Nearest(maxX * 0.0152) - 1);
      m.eyeDY = Short(Nearest(maxY * 0.02) - 1);
      m.noseLength = NearestShort(maxY * 0.02 - 1);
      break;
    case 2:
      m.faceHalfWidth = NearestShort(boxHeight / 2 * 1.25);
      m.faceHalfHeight = NearestShort(boxHeight / 2 * 0.9);
      m.eyeDX = NearestShort(maxX * 0.015);
      m.eyeDY = NearestShort(maxY * 0.015);
      m.noseLength = NearestShort(maxY * 0.02);
      break;
    case 3:
      m.faceHalfWidth = NearestShort(boxHeight / 2 * 1.43);
      m.faceHalfHeight = NearestShort(boxHeight * 0.43);
      m.eyeDX = Short(Nearest(maxX * 0.0152) - 1);
      m.eyeDY = Short(Nearest(maxY * 0.02) - 1);
      m.noseLength = Short(Nearest(maxY * 0.02) - 2);
      break;
    default:
      m.faceHalfWidth = NearestShort(boxHeight / 2 * 0.9);
      m.faceHalfHeight = NearestShort(boxHeight / 2 * 0.9);
      m.eyeDX = NearestShort(maxX * 0.0152);
      m.eyeDY = NearestShort(maxY * 0.02);
      m.noseLength = NearestShort(maxY * 0.02);
      break;
  }
  const uint8_t k = m.screenClass;
  m.eyeRadiusX = Of(kEyeRadiusX, k);
  m.eyeRadiusY = Of(kEyeRadiusY, k);
  m.smileOffset1 = Of(kSmileOffset1, k);
  m.smileOffset2 = Of(kSmileOffset2, k);
  m.smileStartAngle = Of(kSmileStartAngle, k);
  m.smileEndAngle = Of(kSmileEndAngle, k);
  m.smileRadiusX = Of(kSmileRadiusX, k);
  m.smileRadiusY = Of(kSmileRadiusY, k);
  m.frownOffset = Of(kFrownOffset, k);
  m.frownStartAngle = 0;
  m.frownEndAngle = 180;
  m.frownRadiusX = Of(kFrownRadiusX, k);
  m.frownRadiusY = Of(kFrownRadiusY, k);
  m.flatOffset = Of(kFlatOffset, k);
  m.flatStartAngle = 180;
  m.flatEndAngle = 360;
  m.flatRadiusX = 10;
  m.flatRadiusY = 1;
  m.hairBaseFactor = Of(kHairBaseFactor, k);
}

}  // namespace

void ComputeScreenMetrics(Program& program) {
  ScreenMetrics& m = program.metrics;
  const int maxX = GetMaxX(program.platform);
  const int maxY = GetMaxY(program.platform);
  m.rightX = static_cast<int16_t>(maxX - 1);
  m.bottomY = static_cast<int16_t>(maxY);
  m.textLeft = static_cast<int16_t>(Nearest(m.rightX * 0.1));
  m.firstLineY = static_cast<int16_t>(Nearest(m.bottomY * 0.2));
  m.lineSpacing = static_cast<int16_t>(Nearest(m.bottomY * 0.17));
  m.lineBoxWidth = static_cast<int16_t>(Nearest(m.rightX * 0.78));
  m.lineBoxHeight = static_cast<int16_t>(Nearest(m.bottomY * 0.13));
  m.gaugeLeft = static_cast<int16_t>(Nearest(m.rightX * 0.9));
  m.gaugeTop = static_cast<int16_t>(Nearest(m.bottomY * 0.15));
  m.gaugeBottom = static_cast<int16_t>(Nearest(m.bottomY * 0.93));
}

void ComputeLayout(Program& program) {
  ScreenMetrics& m = program.metrics;
  const int maxX = GetMaxX(program.platform);
  const int maxY = GetMaxY(program.platform);
  m.screenClass = ScreenClassFor(maxX, maxY);
  const uint8_t k = m.screenClass;

  SetTextSizes(m);
  m.titleScale = Of(kTitleScale, k);
  m.statusX = Of(kStatusX, k);
  m.statusY = Of(kStatusY, k);
  m.gaugeNumberY = Of(kGaugeNumberY, k);
  m.gaugeNumberShift = Of(kGaugeNumberShift, k);
  m.taskOffsetX = NearestShort(m.lineBoxWidth * Of(kTaskOffsetShare, k));
  m.answerOffsetX = NearestShort(m.lineBoxWidth * Of(kAnswerOffsetShare, k));
  // Class 4 starts the cleared areas just left of the answer.
  constexpr ByClass<double> kClearLeft = {0.4, 0.4, 0.44, 0.0};
  m.clearLeft = k == 4 ? (m.answerOffsetX - 1) / 510.0 : Of(kClearLeft, k);
  m.textRaise = NearestShort(m.lineBoxHeight * Of(kTextRaiseShare, k));
  m.answerShiftX = Of(kAnswerShiftX, k);
  m.taskBaseX = Short(m.textLeft + m.answerShiftX);
  m.superX = Short(ScaleX(program, Of(kSuperXShare, k)));
  m.superY = Short(ScaleY(program, Of(kSuperYShare, k)));
  m.statusText = "ESC=Ende F1=Hilfe F2..F9=hoch  <-- und <- = Korrektur  ENTER nach jeder Eingabe";

  SetFaceParameters(m, maxX, maxY);

  program.state.tempo.gaugeBonus = Of(kGaugeBonus, k);
  program.state.tempo.gaugeRateBase = Of(kGaugeRateBase, k);
}

int ScaleX(const Program& program, double r) {
  return Nearest(program.metrics.rightX * r);
}
int ScaleY(const Program& program, double r) {
  return Nearest(program.metrics.bottomY * r);
}

int LineTextTop(const ScreenMetrics& m, int line) {
  return m.firstLineY + m.textRaise - m.lineBoxHeight + 2 + (line - 1) * m.lineSpacing;
}

int AnswerTextSize(const ScreenMetrics& metrics) {
  return metrics.termTextSize + 2;
}

int AnswerLeft(const ScreenMetrics& m) {
  return m.textLeft + m.answerOffsetX + m.answerShiftX;
}

ScreenPoint FaceCentre(const ScreenMetrics& m, int line) {
  return {Nearest(m.textLeft / 2.0),
          Nearest(m.firstLineY - m.lineBoxHeight / 2.0 + (line - 1) * m.lineSpacing)};
}

}  // namespace kv
