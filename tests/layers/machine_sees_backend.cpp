// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A machine source that includes a header of a backend: must not build, so the
// machine knows a backend only through its interface (run/backend.h).
#include "headless_backend.h"
