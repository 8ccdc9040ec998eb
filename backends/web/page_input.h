// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The keys that come from the page rather than from key events: the page's
// keypad (a key named as the key script names it) and text that arrived
// without a key event (an on-screen keyboard, an input method). The page queues
// them and wakes the program; a wait takes them in the order they came.

#include "dom_keys.h"

namespace kv {

struct Platform;

void TakePageInput(Platform& p, DomKeysHeld& held);

}  // namespace kv
