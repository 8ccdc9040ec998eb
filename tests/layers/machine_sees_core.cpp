// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A machine source that includes a header of the core: must not build (the
// machine stands beside the core, not above it).
#include "exercise/term_text.h"
