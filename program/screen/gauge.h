// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The tempo gauge and the tempo number in the right-hand column.

namespace kv {

struct Platform;
struct Program;
struct ScreenMetrics;

// x range of the gauge bar.
int GaugeBarLeft(const ScreenMetrics& metrics);
int GaugeBarRight(const ScreenMetrics& metrics);

// Blanks the field of the tempo number above the gauge.
void ClearGaugeHead(Platform& platform, const ScreenMetrics& metrics);
// Blanks the gauge bar.
void ClearGaugeColumn(Platform& platform, const ScreenMetrics& metrics);
// Fills the whole bar and draws the frame in the tempo colour; leaves colour 15.
void FillGaugeColumn(Program& program);
// The bar filled from the bottom to the height gaugeValue; leaves the tempo colour.
void DrawGaugeFill(Program& program);
// The tempo level as a bold white number; leaves the tempo colour.
void DrawTempoNumber(Program& program);

}  // namespace kv
