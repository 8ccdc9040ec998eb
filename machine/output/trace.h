// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The event trace: one line per observable event, "<ms> <event> <fields>".

#include <cstdio>
#include <string>
#include <string_view>

#include "text/bilingual.h"

namespace kv {

struct Platform;

struct Trace {
  std::FILE* file = nullptr;  // no trace when null
  bool ownsFile = false;
  std::string path;   // as given, for the message when it cannot be written
  bool lost = false;  // a write failed: nothing more is written
};

inline const Bilingual kTraceOutputName{"Ereignisprotokoll", "trace"};

bool TraceEnabled(const Platform& p);
// Writes "<ms> <event>" followed by " <fields>" when fields is not empty. A write
// that fails is reported as a lost output, and the trace ends there.
void TraceEvent(Platform& p, std::string_view event, std::string_view fields = {});
// A text in double quotes: \xNN for bytes below 0x20 or above 0x7E, \" and \\ escaped.
std::string QuoteTraceText(std::string_view bytes);
// Flushes and closes; false when not all of the trace reached its file (errno says why).
bool CloseTrace(Trace& t);
// Closes the trace of a run, a failure reported as a lost output.
void FinishTrace(Platform& p);

}  // namespace kv
