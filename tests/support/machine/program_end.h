// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Whether a step ends the program the way a closed window does.

#include <gtest/gtest.h>

#include "run/machine.h"

namespace kv::test {

template <class Step>
::testing::AssertionResult ClosesTheWindow(Step&& step) {
  try {
    step();
  } catch (const ProgramEnd& end) {
    if (end.code == ExitCode::Success && end.kind == EndKind::WindowClosed) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "ended with code " << static_cast<int>(end.code) << " and kind "
           << static_cast<int>(end.kind) << " instead of a closed window";
  }
  return ::testing::AssertionFailure() << "the step went on instead of ending the program";
}

}  // namespace kv::test
