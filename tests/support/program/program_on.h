// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A program over records of its own on a backend the test brings, for calling
// one procedure.

#include "run/platform.h"
#include "state/program.h"

namespace kv::test {

struct ProgramOn {
  ProgramOn(Backend& backend, Adapter adapter) { InitPlatform(platform, backend, adapter); }
  ProgramOn(const ProgramOn&) = delete;
  ProgramOn& operator=(const ProgramOn&) = delete;

  Platform platform;
  ProgramState state;
  ScreenMetrics metrics;
  Program program{platform, state, metrics, {}};
};

}  // namespace kv::test
