// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A program source that includes a header of the browser backend: must not build.
#include "dom_keys.h"
