// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "sound/speaker.h"

#include <string>

#include "run/platform.h"

namespace kv {

void Sound(Platform& p, uint16_t hz) {
  // Returns before the trace and the backend hear of it; 19 Hz is the lowest request that takes
  // effect.
  if (hz <= 18) return;
  TraceEvent(p, "tone", std::to_string(hz));
  p.speaker.sounding = true;
  p.speaker.frequency = hz;
  ++p.speaker.generation;
  // The backend is handed the platform, not the tone, so the speaker's state must be set before
  // this call.
  p.backend->SpeakerChanged(p);
}

void NoSound(Platform& p) {
  TraceEvent(p, "silence");
  p.speaker.sounding = false;
  ++p.speaker.generation;
  p.backend->SpeakerChanged(p);
}

void Delay(Platform& p, int ms) {
  if (ms > 0) p.backend->Delay(p, ms);
}

}  // namespace kv
