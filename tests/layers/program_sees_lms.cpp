// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A program source that includes a header of the learning platform's recorder:
// must not build, so the program reaches the platform only through the core's
// recorder.
#include "lms/scorm_recorder.h"
