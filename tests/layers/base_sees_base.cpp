// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// A base source with the includes a base source may have: builds, so that the
// refusals beside it are refusals of the include and nothing else.
#include "colour/palette.h"
#include "exit/exit_code.h"
#include "term/answer_length.h"
#include "term/exponent_code.h"
#include "text/bilingual.h"
#include "text/utf8.h"

int BaseProbe() {
  return kv::ExitStatus(kv::ExitCode::Success) + kv::kWhite + kv::kAnswerLength +
         kv::ExponentCode(2) + static_cast<int>(kv::DecodeUtf8("a").code);
}
