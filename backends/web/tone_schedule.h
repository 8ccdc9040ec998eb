// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The speaker's tone changes, each at its time, for an audio output that asks
// for its samples in blocks of its own (the browser's): every block is rendered
// a fixed latency behind the program's clock, and a change takes effect at the
// sample of its time, not at the next block.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "sound/synthesiser.h"

namespace kv {

struct ToneChange {
  double ms = 0;  // on the program's clock
  bool sounding = false;
  uint16_t hz = 0;
};

class ToneSchedule {
 public:
  // The output renders latencyMs behind the program's clock.
  explicit ToneSchedule(double latencyMs) : latencyMs_(latencyMs) {}

  // The output starts (or starts anew) at its sample rate.
  void Start(int sampleRate);
  bool Started() const { return started_; }
  // The speaker changed at nowMs. Before the output started, the tone is just set.
  void Change(const ToneChange& change);
  // The next count samples of the output, asked for at nowMs.
  void Render(double nowMs, int16_t* out, std::size_t count);

  const Synthesiser& synth() const { return synth_; }
  // Nothing sounds and no change is still to come: the output may rest.
  bool Silent() const {
    return pending_.empty() && synth_.level == 0.0 && synth_.targetLevel == 0.0;
  }

 private:
  void Apply(const ToneChange& change) { SetTone(synth_, change.sounding, change.hz); }

  double latencyMs_;
  Synthesiser synth_;
  std::deque<ToneChange> pending_;
  bool started_ = false;
  double renderedUntilMs_ = -1;  // the program time of the next sample; < 0 unknown
};

}  // namespace kv
