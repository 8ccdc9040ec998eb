// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A base source that includes a header of the core: must not build (the base
// stands below every layer).
#include "exercise/term_text.h"
