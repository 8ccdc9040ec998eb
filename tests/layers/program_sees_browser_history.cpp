// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A program source that includes a header of the browser's history: must not
// build, so the program reaches that history too only through the core's recorder.
#include "browser/store_recorder.h"
