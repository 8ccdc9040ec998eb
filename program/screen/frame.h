// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The frame that divides the exercise screen, the underline of the line being
// answered, and the clearing of the answer and status areas.

#include <cstdint>

#include "graphics/graphics_kernel.h"

namespace kv {

struct Platform;
struct ScreenMetrics;

// The answer area of sheet line 1..5: what ClearAnswerArea blanks, and all that
// an answer or its verdict may draw on.
PixelRect AnswerArea(const ScreenMetrics& metrics, int line);

// The frame in frameColour; leaves leaveColour as the drawing colour.
void DrawFrame(Platform& platform, const ScreenMetrics& metrics, uint8_t frameColour,
               uint8_t leaveColour);
// The underline of sheet line 1..5 in colour (0 erases it); the drawing colour
// stays as it was.
void DrawUnderline(Platform& platform, const ScreenMetrics& metrics, int line, uint8_t colour);
// Blanks the answer area of sheet line 1..5.
void ClearAnswerArea(Platform& platform, const ScreenMetrics& metrics, int line);
// Blanks the area of an accepted line before its answer is drawn in white.
void ClearFinishedLine(Platform& platform, const ScreenMetrics& metrics, int line);
// Blanks the status strip below the gauge.
void ClearStatusArea(Platform& platform, const ScreenMetrics& metrics);

}  // namespace kv
