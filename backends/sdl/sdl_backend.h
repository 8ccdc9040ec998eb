// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The window backend on SDL2: a real window, the desktop's keyboard, an audio
// device and the real clock. Every wait sleeps in SDL's event wait.

#include <memory>

#include "run/backend.h"
#include "run/window_options.h"

namespace kv {

std::unique_ptr<Backend> MakeSdlBackend(const WindowOptions& options);

}  // namespace kv
