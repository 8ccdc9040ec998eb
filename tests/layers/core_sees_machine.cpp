// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A core source that includes a header of the machine: must not build.
#include "run/platform.h"
