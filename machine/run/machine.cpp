// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "run/machine.h"

#include <string>

#include "run/platform.h"

namespace kv {

void ReadCursorShape(Platform& p, uint8_t& start, uint8_t& end) {
  start = p.machine.cursorStart;
  end = p.machine.cursorEnd;
}

void SetCursorShape(Platform& p, uint8_t start, uint8_t end) {
  p.machine.cursorStart = start;
  p.machine.cursorEnd = end;
  // The console's generation is part of PictureGeneration, so a change of the cursor alone also
  // counts as a new picture.
  ++p.console.generation;
  TraceEvent(p, "cursor", std::to_string(start) + " " + std::to_string(end));
}

InterruptVector GetPrintScreenVector(const Platform& p) {
  return p.machine.printScreenVector;
}
void SetPrintScreenVector(Platform& p, InterruptVector v) {
  p.machine.printScreenVector = v;
}

void RaisePrintScreen(Platform& p) {
  // An empty vector makes the key do nothing.
  if (p.machine.printScreenVector.handler) p.machine.printScreenVector.handler(p);
}

void BiosPrintScreen(Platform& p) {
  TraceEvent(p, "printscreen");
}

void Halt(ExitCode code, EndKind kind) {
  throw ProgramEnd{code, kind};
}

ExitCode RunExitChain(Platform& p, ExitCode code) {
  p.machine.exitCode = code;
  p.machine.exiting = true;
  while (p.machine.exitProc) {
    // Taken out before the call, so that the handler can install its predecessor while it runs.
    // The explicit clearing is needed because a moved-from std::function has an unspecified value,
    // and the loop must end when nothing new is installed.
    ExitHandler handler = std::move(p.machine.exitProc);
    p.machine.exitProc = nullptr;
    try {
      handler();
    } catch (const ProgramEnd& end) {
      // Only the code is taken over; the kind of this inner end is dropped.
      p.machine.exitCode = end.code;
    } catch (...) {
      p.machine.exitCode = ExitCode::InternalFault;
    }
  }
  return p.machine.exitCode;
}

}  // namespace kv
