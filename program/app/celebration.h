// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once

namespace kv {

struct Program;

inline constexpr char kSuperText[] = "S  u  p  e  r   !";

// The top tempo level was reached: rows of faces for the score, the sliding
// "Super" and its tunes; the exercise ends afterwards.
void CelebrateTopTempo(Program& program);

}  // namespace kv
