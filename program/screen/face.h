// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The small rectangular face beside a sheet line, on the title and in the
// top-tempo celebration.

#include <cstdint>

namespace kv {

struct Program;
struct ProgramState;
struct ScreenMetrics;

enum class FaceState : uint8_t { Neutral, Help, Sad, Happy };

// The state the program's flags ask for: neutral while a sheet is built, then
// help, then sad after a rejected verdict, happy otherwise.
FaceState FaceStateFor(const ProgramState& state);
// The fill colour of the head in that state.
uint8_t FaceFillColour(const ProgramState& state, const ScreenMetrics& metrics, FaceState face);

// Draws the face centred at (x, y) over what stands there; leaves colour 15.
// The celebration stacks faces so, one over the other.
void DrawFace(Program& program, int x, int y);
// Draws the face of a sheet line over the face its line showed before: the hair
// of that face, above the head where the new head does not cover it, is taken
// away first, so the line shows only the new face's hair. Leaves colour 15.
void ReplaceFace(Program& program, int x, int y);

}  // namespace kv
