// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A core source with the includes a core source may have: builds, so that the
// refusals beside it are refusals of the include and nothing else.
#include "answer/judge.h"
#include "exercise/level_mix.h"
#include "numbers/nearest.h"
#include "tempo/time_budget.h"

int CoreProbe() {
  return kv::Nearest(2.5);
}
