// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A program source that includes a header of the SQLite history: must not build,
// so the program reaches the history only through the core's recorder.
#include "store/sqlite_recorder.h"
