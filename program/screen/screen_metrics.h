// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Positions and sizes of the graphics screens, computed once at every opening of
// a graphics screen from its largest coordinates and not changed until the next.

#include <cstdint>
#include <string>

namespace kv {

struct ScreenMetrics {
  // Base metrics, the same rule on every screen.
  int16_t rightX = 0;         // the right edge the frame and the gauge use
  int16_t bottomY = 0;        // the bottom edge
  int16_t textLeft = 0;       // left x of the sheet area
  int16_t firstLineY = 0;     // base y of sheet line 1
  int16_t lineSpacing = 0;    // y distance between sheet lines
  int16_t lineBoxWidth = 0;   // what the text offsets are shares of
  int16_t lineBoxHeight = 0;  // the height of a sheet line
  int16_t gaugeLeft = 0;      // left x of the gauge column
  int16_t gaugeTop = 0;       // top y of the gauge, below the tempo number
  int16_t gaugeBottom = 0;    // bottom y of the gauge; the status strip lies below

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

  // Face parameters: the face, its eyes (distance from the centre and radii)
  // and its nose.
  int16_t faceHalfWidth = 0;
  int16_t faceHalfHeight = 0;
  int16_t eyeDX = 0;
  int16_t eyeDY = 0;
  int16_t eyeRadiusX = 0;
  int16_t eyeRadiusY = 0;
  int16_t noseLength = 0;
  // The mouths, each an arc: the smile of a right line, the frown of a wrong
  // one, the flat mouth of a new line or one solved with help.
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
  // Where the hair starts above the centre, in face half widths.
  double hairBaseFactor = 0.0;

  bool operator==(const ScreenMetrics&) const = default;
};

// The class of a screen with these largest coordinates: 1 if maxY < 300;
// otherwise 2 if maxX < 710, else 3; 4 whenever maxY > 450.
uint8_t ScreenClassFor(int maxX, int maxY);

}  // namespace kv
