// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A program source that includes the core's recorder interface: builds.
#include "record/exercise_recorder.h"
