// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "tone_schedule.h"

#include <algorithm>
#include <cmath>

namespace kv {

void ToneSchedule::Start(int sampleRate) {
  synth_.sampleRate = sampleRate;
  started_ = true;
  renderedUntilMs_ = -1;
}

void ToneSchedule::Change(const ToneChange& change) {
  if (!started_) {
    Apply(change);
    return;
  }
  // An output that asks for nothing (a suspended page) holds no more than a second.
  while (!pending_.empty() && pending_.front().ms < change.ms - 1000) {
    Apply(pending_.front());
    pending_.pop_front();
  }
  pending_.push_back(change);
}

void ToneSchedule::Render(double nowMs, int16_t* out, std::size_t count) {
  const double msPerSample = 1000.0 / synth_.sampleRate;
  // The output's clock and the program's drift apart, or the output was held up
  // (a page in the background): it goes on at the latency behind now.
  const double wanted = nowMs - latencyMs_;
  if (renderedUntilMs_ < 0 || std::abs(renderedUntilMs_ - wanted) > latencyMs_) {
    renderedUntilMs_ = wanted;
  }
  std::size_t done = 0;
  while (done < count) {
    const double at = renderedUntilMs_ + static_cast<double>(done) * msPerSample;
    while (!pending_.empty() && pending_.front().ms <= at) {
      Apply(pending_.front());
      pending_.pop_front();
    }
    std::size_t n = count - done;
    if (!pending_.empty()) {
      const double untilNext = std::ceil((pending_.front().ms - at) / msPerSample);
      n = std::min(n, static_cast<std::size_t>(std::max(1.0, untilNext)));
    }
    RenderSamples(synth_, out + done, n);
    done += n;
  }
  renderedUntilMs_ += static_cast<double>(count) * msPerSample;
}

}  // namespace kv
