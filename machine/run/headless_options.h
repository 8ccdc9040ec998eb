// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// How the headless backend runs: where its keys come from, the time of day it
// starts at, and where it writes the screenshots, the trace and the sound.

#include <cstdint>
#include <string>

#include "output/wav_writer.h"
#include "run/clock.h"

namespace kv {

struct HeadlessOptions {
  std::string keysPath;  // "-" reads standard input as it arrives; empty: no keys
  TimeOfDay clock{10, 0, 0, 0};
  std::string shotsDir;
  std::string tracePath;
  std::string wavPath;
  uint64_t wavMaxSamples = kMaxWavSamples;  // what a WAV file holds; smaller in tests
};

}  // namespace kv
