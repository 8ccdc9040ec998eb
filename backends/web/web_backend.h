// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The browser backend: the picture on the page's canvas, the keys from the page's
// keyboard events, the speaker through Web Audio and the browser's clock. Every
// wait gives the browser its turn (the program is built with Asyncify, so a
// sleep here returns to the browser's event loop and comes back).

#include <memory>

#include "run/backend.h"

namespace kv {

struct WebOptions {
  bool traceToConsole = false;  // the event trace on the browser's console
};

std::unique_ptr<Backend> MakeWebBackend(const WebOptions& options);

}  // namespace kv
