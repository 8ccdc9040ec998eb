// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The info page of the text screen and the wait that ends it.

namespace kv {

struct Platform;
struct Program;

// Shows the page and returns after WaitForAnyKey; the page stays on the screen.
void InfoScreen(Program& program);
// Returns after any key or any change of the shift, control, alternate or lock
// keys. Keys typed before the wait and the key that ends it are thrown away.
void WaitForAnyKey(Platform& platform);

}  // namespace kv
