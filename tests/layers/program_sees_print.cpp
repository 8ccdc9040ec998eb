// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The program builds without the print library (the browser has none): a
// program source that includes its header must not build.
#include "pdf/worksheet_pdf.h"
