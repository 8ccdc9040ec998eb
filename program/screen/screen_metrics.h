// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Positions and sizes of the graphics screens, computed once at every opening of
// a graphics screen from its largest coordinates and not changed until the next.

#include <cstdint>
#include <string>

namespace kv {

struct ScreenMetrics {
  // Base metrics.
  int16_t rightX = 0;
  int16_t bottomY = 0;
  int16_t textLeft = 0;
  int16_t firstLineY = 0;
  int16_t lineSpacing = 0;
  int16_t lineBoxWidth = 0;
  int16_t lineBoxHeight = 0;
  int16_t gaugeLeft = 0;
  int16_t gaugeTop = 0;
  int16_t gaugeBottom = 0;

  // 0 until the first graphics screen opens, then 1..4; kept after it closes.
  uint8_t screenClass = 0;

  // Values by screen class.
  uint8_t statusTextSize = 0;
  uint8_t termTextSize = 0;
  uint8_t gaugeTextSize = 0;
  uint8_t taskTextSize = 0;
  uint8_t exponentTextSize = 0;
  uint8_t titleTextSize = 0;
  double titleScale = 0.0;
  double statusX = 0.0;
  double statusY = 0.0;
  double gaugeNumberY = 0.0;
  double gaugeNumberShift = 0.0;
  double clearLeft = 0.0;
  int16_t taskOffsetX = 0;
  int16_t answerOffsetX = 0;
  int16_t textRaise = 0;
  int16_t answerShiftX = 0;
  int16_t taskBaseX = 0;
  int16_t superX = 0;
  int16_t superY = 0;
  std::string statusText;

  // Face parameters.
  int16_t faceHalfWidth = 0;
  int16_t faceHalfHeight = 0;
  int16_t eyeDX = 0;
  int16_t eyeDY = 0;
  int16_t eyeRadiusX = 0;
  int16_t eyeRadiusY = 0;
  int16_t noseLength = 0;
  int16_t smileOffset1 = 0;
  int16_t smileOffset2 = 0;
  int16_t smileStartAngle = 0;
  int16_t smileEndAngle = 0;
  int16_t smileRadiusX = 0;
  int16_t smileRadiusY = 0;
  int16_t frownOffset = 0;
  int16_t frownStartAngle = 0;
  int16_t frownEndAngle = 0;
  int16_t frownRadiusX = 0;
  int16_t frownRadiusY = 0;
  int16_t flatOffset = 0;
  int16_t flatStartAngle = 0;
  int16_t flatEndAngle = 0;
  int16_t flatRadiusX = 0;
  int16_t flatRadiusY = 0;
  double hairBaseFactor = 0.0;

  bool operator==(const ScreenMetrics&) const = default;
};

// The class of a screen with these largest coordinates: 1 if maxY < 300;
// otherwise 2 if maxX < 710, else 3; 4 whenever maxY > 450.
uint8_t ScreenClassFor(int maxX, int maxY);

}  // namespace kv
