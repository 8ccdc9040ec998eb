// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
#include <cstdint>

namespace kv {

// Verdict codes of the judge. They are fixed codes, never taken from the colour
// scheme, so judging is the same in colour and in monochrome mode.
enum class JudgeStatus : uint8_t {
  None = 0,
  NotOrdered = 2,
  NotAccepted = 12,
  Accepted = 14,
};

}  // namespace kv
