// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A core source that includes a header of the print library: must not build.
#include "pdf/worksheet_pdf.h"
