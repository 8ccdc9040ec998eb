// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Text from outside as it may be shown in a message: the machine's messages and
// the history's share one form (output/printable_text.h).

#include "output/printable_text.h"
