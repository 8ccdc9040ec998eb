// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once

namespace kv {

struct Platform;
struct ScreenMetrics;
struct TempoState;

// The base metrics from the open screen's largest coordinates.
void ComputeScreenMetrics(const Platform& platform, ScreenMetrics& metrics);
// The screen class and every value that follows from it: text sizes, positions,
// face parameters and the gauge constants of the time budget.
void ComputeLayout(const Platform& platform, ScreenMetrics& metrics, TempoState& tempo);
int ScaleX(const ScreenMetrics& metrics, double r);
int ScaleY(const ScreenMetrics& metrics, double r);

// Positions of sheet line k (1..5) derived from the metrics.
struct ScreenPoint {
  int x = 0;
  int y = 0;
};
// Top edge shared by the task and the answer of line k.
int LineTextTop(const ScreenMetrics& metrics, int line);
// Text size of answers and verdict messages.
int AnswerTextSize(const ScreenMetrics& metrics);
// Left x of every answer.
int AnswerLeft(const ScreenMetrics& metrics);
// Centre of the face beside line k.
ScreenPoint FaceCentre(const ScreenMetrics& metrics, int line);

}  // namespace kv
