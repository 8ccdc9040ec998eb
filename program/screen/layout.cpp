// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "screen/layout.h"

#include <array>
#include <cstdint>

#include "graphics/graphics_kernel.h"
#include "numbers/nearest.h"
#include "screen/screen_metrics.h"
#include "state/program_state.h"

namespace kv {
namespace {

// The values fixed per screen class, one row per value, classes 1 to 4.
template <typename T>
using ByClass = std::array<T, 4>;

template <typename T>
T Of(const ByClass<T>& row, uint8_t screenClass) {
  // Class 1 reads element 0. A class of 0, as before the first layout, or above 4 makes at() throw
  // instead of reading outside the row.
  return row.at(static_cast<std::size_t>(screenClass - 1));
}

// A value of the metrics that the screen class alone decides.
template <typename T>
struct ClassValue {
  // The member pointer lets a table row name its target field; T must be that field's exact type,
  // which is why there is one table per type.
  T ScreenMetrics::*field;
  ByClass<T> byClass;
};

// The count in the type must equal the number of rows, here and in the next two tables. Too small
// a count does not compile; too large a one leaves entries with a null field, through which
// SetByClass would write.
constexpr std::array<ClassValue<uint8_t>, 3> kClassTextSizes = {{
    {&ScreenMetrics::statusTextSize, {4, 5, 5, 5}},
    {&ScreenMetrics::termTextSize, {5, 6, 6, 6}},
    {&ScreenMetrics::gaugeTextSize, {8, 12, 12, 18}},
}};

// These are factors, each applied to its own base: gaugeNumberY to gaugeTop, gaugeNumberShift to
// the gauge column's width, hairBaseFactor to the face's half width.
constexpr std::array<ClassValue<double>, 6> kClassShares = {{
    {&ScreenMetrics::titleScale, {1.1, 1.0, 1.1, 1.0}},
    {&ScreenMetrics::statusX, {0.1, 0.02, 0.05, 0.02}},
    {&ScreenMetrics::statusY, {0.933, 0.943, 0.943, 0.945}},
    {&ScreenMetrics::gaugeNumberY, {0.01, 0.01, 0.01, 0.14}},
    {&ScreenMetrics::gaugeNumberShift, {0.0, -0.05, -0.05, -0.05}},
    {&ScreenMetrics::hairBaseFactor, {0.4, 0.75, 0.6, 1.0}},
}};

// The mouth offsets are added to the face centre's y, so a negative one puts the middle of the
// arc's ellipse above the centre.
constexpr std::array<ClassValue<int16_t>, 19> kClassPixels = {{
    {&ScreenMetrics::answerShiftX, {5, 5, 5, -9}},
    {&ScreenMetrics::eyeRadiusX, {4, 3, 3, 4}},
    {&ScreenMetrics::eyeRadiusY, {1, 1, 2, 2}},
    {&ScreenMetrics::smileOffset1, {2, -1, -3, 1}},
    {&ScreenMetrics::smileOffset2, {3, 0, -2, 2}},
    {&ScreenMetrics::smileStartAngle, {187, 190, 190, 190}},
    {&ScreenMetrics::smileEndAngle, {353, 350, 350, 350}},
    {&ScreenMetrics::smileRadiusX, {17, 20, 22, 22}},
    {&ScreenMetrics::smileRadiusY, {5, 14, 16, 16}},
    {&ScreenMetrics::frownOffset, {8, 13, 14, 17}},
    {&ScreenMetrics::frownStartAngle, {0, 0, 0, 0}},
    {&ScreenMetrics::frownEndAngle, {180, 180, 180, 180}},
    {&ScreenMetrics::frownRadiusX, {7, 9, 9, 9}},
    {&ScreenMetrics::frownRadiusY, {2, 3, 3, 3}},
    {&ScreenMetrics::flatOffset, {6, 10, 11, 14}},
    {&ScreenMetrics::flatStartAngle, {180, 180, 180, 180}},
    {&ScreenMetrics::flatEndAngle, {360, 360, 360, 360}},
    {&ScreenMetrics::flatRadiusX, {10, 10, 10, 10}},
    {&ScreenMetrics::flatRadiusY, {1, 1, 1, 1}},
}};

template <typename T, std::size_t N>
void SetByClass(ScreenMetrics& m, const std::array<ClassValue<T>, N>& values) {
  // The class is read from the metrics themselves, so screenClass must be set before this runs.
  for (const ClassValue<T>& value : values) m.*value.field = Of(value.byClass, m.screenClass);
}

// The values the layout computes from the screen class.
constexpr ByClass<int> kBaseTextSize = {8, 10, 10, 15};
// Both rows are shares of lineBoxWidth, and the answer's share must stay the larger, because the
// "=" stands between task and answer. On class 2 with a width of 498 the offsets are 169 and 189,
// which leaves 20 pixels.
constexpr ByClass<double> kTaskOffsetShare = {0.33, 0.34, 0.4, 0.37};
constexpr ByClass<double> kAnswerOffsetShare = {0.41, 0.38, 0.45, 0.41};
// A share of lineBoxHeight. LineTextTop adds the result to y, so a larger share moves the text
// down.
constexpr ByClass<double> kTextRaiseShare = {0.004, 0.2, 0.2, 0.2};
// Unlike the shares above, these two are taken of the whole screen, through ScaleX and ScaleY.
constexpr ByClass<double> kSuperXShare = {0.19, 0.19, 0.22, 0.19};
constexpr ByClass<double> kSuperYShare = {0.4, 0.45, 0.45, 0.45};
// Class 4 starts the cleared areas just left of the answer.
constexpr ByClass<double> kClearLeft = {0.4, 0.4, 0.44, 0.0};
// The time budget's.
constexpr ByClass<uint8_t> kGaugeBonus = {29, 66, 66, 92};
constexpr ByClass<double> kGaugeRateBase = {0.06, 0.1, 0.095, 0.139};

// There is no range test here or in NearestShort; a result outside the 16-bit range would wrap.
int16_t Short(int v) {
  return static_cast<int16_t>(v);
}
int16_t NearestShort(double v) {
  return static_cast<int16_t>(Nearest(v));
}

// The sizes that follow from the base size of the class.
void SetDerivedTextSizes(ScreenMetrics& m) {
  // SetByClass must have run, since termTextSize and gaugeTextSize are read here. Class 1 gets
  // task size 7, exponent size 5 and title size 8. Classes 2 to 4 all get 8 and 6, because the
  // amounts subtracted grow with the base size.
  const int b = Of(kBaseTextSize, m.screenClass);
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

// The eyes' distances from the face's centre: shares of the screen, a pixel less
// on the two-colour classes.
constexpr ByClass<double> kEyeDXShare = {0.0152, 0.015, 0.0152, 0.0152};
constexpr ByClass<double> kEyeDYShare = {0.02, 0.015, 0.02, 0.02};
constexpr ByClass<int> kEyeInset = {1, 0, 1, 0};

// The face's size, eyes and nose, which follow from the line box and the screen.
void SetFaceSize(ScreenMetrics& m, int maxX, int maxY) {
  const uint8_t k = m.screenClass;
  // The inset is taken off after rounding: on class 1 with maxX = 639, 9.71 becomes 10 and then 9.
  m.eyeDX = Short(Nearest(maxX * Of(kEyeDXShare, k)) - Of(kEyeInset, k));
  m.eyeDY = Short(Nearest(maxY * Of(kEyeDYShare, k)) - Of(kEyeInset, k));
  const double boxWidth = m.lineBoxWidth;
  const double boxHeight = m.lineBoxHeight;
  // Only class 1 takes the half width from the line box's width; the others use its height. A
  // class 4 box 62 high gives 28 by 28, while a class 1 box of 498 by 26 gives 30 by 12.
  switch (m.screenClass) {
    case 1:
      m.faceHalfWidth = NearestShort(boxWidth / 2 * 0.12);
      m.faceHalfHeight = NearestShort(boxHeight * 0.45);
      m.noseLength = NearestShort(maxY * 0.02 - 1);
      break;
    case 2:
      m.faceHalfWidth = NearestShort(boxHeight / 2 * 1.25);
      m.faceHalfHeight = NearestShort(boxHeight / 2 * 0.9);
      m.noseLength = NearestShort(maxY * 0.02);
      break;
    case 3:
      m.faceHalfWidth = NearestShort(boxHeight / 2 * 1.43);
      m.faceHalfHeight = NearestShort(boxHeight * 0.43);
      m.noseLength = Short(Nearest(maxY * 0.02) - 2);
      break;
    default:
      m.faceHalfWidth = NearestShort(boxHeight / 2 * 0.9);
      m.faceHalfHeight = NearestShort(boxHeight / 2 * 0.9);
      m.noseLength = NearestShort(maxY * 0.02);
      break;
  }
}

}  // namespace

void ComputeScreenMetrics(const Platform& platform, ScreenMetrics& m) {
  const int maxX = GetMaxX(platform);
  const int maxY = GetMaxY(platform);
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

void ComputeLayout(const Platform& platform, ScreenMetrics& m, TempoState& tempo) {
  const int maxX = GetMaxX(platform);
  const int maxY = GetMaxY(platform);
  // The class comes first because every table lookup below depends on it.
  m.screenClass = ScreenClassFor(maxX, maxY);
  const uint8_t k = m.screenClass;

  SetByClass(m, kClassTextSizes);
  SetByClass(m, kClassShares);
  SetByClass(m, kClassPixels);
  SetDerivedTextSizes(m);
  m.taskOffsetX = NearestShort(m.lineBoxWidth * Of(kTaskOffsetShare, k));
  m.answerOffsetX = NearestShort(m.lineBoxWidth * Of(kAnswerOffsetShare, k));
  // Class 4 does not read its table entry but follows answerOffsetX, which must therefore be set
  // already: an offset of 204 gives 203 / 510, about 0.398.
  m.clearLeft = k == 4 ? (m.answerOffsetX - 1) / 510.0 : Of(kClearLeft, k);
  m.textRaise = NearestShort(m.lineBoxHeight * Of(kTextRaiseShare, k));
  // AnswerLeft adds the same answerShiftX, so task and answer move together and the gap between
  // them is kept.
  m.taskBaseX = Short(m.textLeft + m.answerShiftX);
  m.superX = Short(ScaleX(m, Of(kSuperXShare, k)));
  m.superY = Short(ScaleY(m, Of(kSuperYShare, k)));
  m.statusText = "ESC=Ende F1=Hilfe F2..F9=hoch  <-- und <- = Korrektur  ENTER nach jeder Eingabe";
  SetFaceSize(m, maxX, maxY);

  // Only these two tempo fields are written; the level and the gauge value keep what they had.
  tempo.gaugeBonus = Of(kGaugeBonus, k);
  tempo.gaugeRateBase = Of(kGaugeRateBase, k);
}

int ScaleX(const ScreenMetrics& metrics, double r) {
  return Nearest(metrics.rightX * r);
}
int ScaleY(const ScreenMetrics& metrics, double r) {
  return Nearest(metrics.bottomY * r);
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
