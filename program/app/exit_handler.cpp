// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "app/program_run.h"
#include "colour/palette.h"
#include "services/services.h"
#include "state/program.h"
#include "ui/colour_scheme.h"

namespace kv {

void exitHandler(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;
  p.machine.exitProc = s.saved.savedExitHandler;
  if (s.flow.graphicsOpen) CloseGraphics(program);
  s.flow.quitRequested = true;
  ClrScr(p);
  TextBackground(p, kBlack);
  TextColor(p, ColourScheme::Yellow(s.display, program.metrics));
  GotoXY(p, 1, 2);
  WriteLn(p, kFarewellLine);
  NormVideo(p);
  WriteLn(p);
  TextColor(p, s.saved.savedTextColour);
  RestoreCursor(p, s.saved);
  SetPrintScreenVector(p, s.saved.savedPrintScreenVector);
  // Ending again from here hands the exit code on to the handlers after this one.
  Halt(p.machine.exitCode);
}

}  // namespace kv
