// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "output/lost_output.h"

#include <cstdio>
#include <cstring>

#include "output/printable_text.h"
#include "run/platform.h"

namespace kv {

// Remembers that an output failed and carries that into the end of the run. The errno form passes
// its text to the other form, which sets p.lostOutput.lost and prints one message. EndOnLostOutput
// and ExitCodeAfterOutputs later act on that flag alone.
void ReportLostOutput(Platform& p, const Bilingual& what, const std::string& path, int error) {
  ReportLostOutput(p, what, path, std::strerror(error));
}

void ReportLostOutput(Platform& p, const Bilingual& what, const std::string& path,
                      std::string_view reason) {
  if (p.lostOutput.lost) return;
  p.lostOutput.lost = true;
  const std::string shown = path == "-" ? "(stdout)" : PrintableText(path, 200);
  const std::string message = Joined(
      {what.german + " " + shown + " unvollständig", what.english + " " + shown + " incomplete"});
  // A string_view need not end in a zero byte, so its length is passed along.
  std::fprintf(stderr, "kvadrum2: %s: %.*s\n", message.c_str(), static_cast<int>(reason.size()),
               reason.data());
}

void EndOnLostOutput(Platform& p) {
  if (p.lostOutput.lost && !p.machine.exiting) Halt(ExitCode::Failure, EndKind::OutputLost);
}

ExitCode ExitCodeAfterOutputs(const Platform& p, ExitCode code) {
  // Only Success is replaced; another code stays as it is.
  return p.lostOutput.lost && code == ExitCode::Success ? ExitCode::Failure : code;
}

}  // namespace kv
