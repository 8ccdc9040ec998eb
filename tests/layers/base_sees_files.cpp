// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A base source that includes a header of the files: must not build (the base
// stands below every layer).
#include "output/whole_file.h"
