// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The answer line: the editor keeps it at this length, padded with blanks, and
// the judge reads it so. Positions 1..21 are typed, 22 stays blank.

namespace kv {

inline constexpr int kAnswerLength = 22;

}  // namespace kv
