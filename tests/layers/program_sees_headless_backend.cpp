// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A program source that includes a header of the headless backend: must not
// build, so the program starts a backend only through the factory its entry is
// handed and reads the backend's options from the machine's own records.
#include "headless_backend.h"
