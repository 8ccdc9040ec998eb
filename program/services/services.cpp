// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "services/services.h"

#include <string>

#include "colour/palette.h"
#include "graphics/adapters.h"
#include "fonts/stroke_font.h"
#include "state/program.h"
#include "ui/colour_scheme.h"

namespace kv {
namespace {

// The common end of every exit: the machine as it was found, exit code 0.
[[noreturn]] void EndRestored(Program& program, EndKind kind) {
  Platform& p = program.platform;
  TextColor(p, program.state.saved.savedTextColour);
  RestoreCursor(program);
  SetPrintScreenVector(p, program.state.saved.savedPrintScreenVector);
  Halt(ExitCode::Success, kind);
}

}  // namespace

void OpenGraphics(Program& program) {
  Platform& p = program.platform;
  int driver = 0;
  int mode = 0;
  InitGraph(p, driver, mode, "");
  const int code = GraphResult(p);
  if (code != grOk) GraphicsFailureExit(program, code);
  program.state.flow.graphicsOpen = true;
  SetBkColor(p, kBlack);
  ClearDevice(p);
  SetColor(p, program.state.display.foreColour);
}

void CloseGraphics(Program& program) {
  CloseGraph(program.platform);
  TextBackground(program.platform, kBlack);
  program.state.flow.graphicsOpen = false;
  HideCursor(program);
}

void HideCursor(Program& program) {
  ReadCursorShape(program.platform, program.state.saved.savedCursorStart,
                  program.state.saved.savedCursorEnd);
  SetCursorShape(program.platform, 0x3F, 0x3F);
}

void RestoreCursor(Program& program) {
  SetCursorShape(program.platform, program.state.saved.savedCursorStart,
                 program.state.saved.savedCursorEnd);
}

void FlushKeyboard(Program& program) {
  while (KeyPressed(program.platform)) ReadKey(program.platform);
}

void RegisterGraphicsDrivers(Program& program) {
  Platform& p = program.platform;
  for (DriverId id : {DriverId::Herc, DriverId::Att, DriverId::Cga, DriverId::EgaVga,
                      DriverId::Ibm8514, DriverId::Pc3270}) {
    if (RegisterDriverImage(p, BuiltInDriverImage(id)) < 0) DriverRegistrationExit(program);
  }
  if (RegisterFontImage(p, BuiltInFontImage()) < 0) FontRegistrationExit(program);
}

void PrintScreenGuard(Platform& platform) {
  (void)platform;
}

void FarewellExit(Program& program) {
  Platform& p = program.platform;
  TextBackground(p, kBlack);
  TextColor(p, ColourScheme::Yellow(program.state, program.metrics));
  ClrScr(p);
  GotoXY(p, 1, 2);
  WriteLn(p, kFarewellLine);
  EndRestored(program, EndKind::Chosen);
}

void GraphicsFailureExit(Program& program, int resultCode) {
  Platform& p = program.platform;
  ClrScr(p);
  WriteLn(p, "Graphics error: " + GraphErrorMsg(p, resultCode));
  WriteLn(p);
  WriteLn(p, "Probleme mit der Grafikkarte des Computers! ");
  Delay(p, 3000);
  EndRestored(program, EndKind::StartupFailure);
}

void DriverRegistrationExit(Program& program) {
  Platform& p = program.platform;
  ClrScr(p);
  WriteLn(p, " Registrierungsfehler bei BGI-Dateien. Ende ");
  Delay(p, 2000);
  EndRestored(program, EndKind::StartupFailure);
}

void FontRegistrationExit(Program& program) {
  Platform& p = program.platform;
  ClrScr(p);
  WriteLn(p, " Registrierungsfehler bei SmallFont-Datei. Ende");
  EndRestored(program, EndKind::StartupFailure);
}

}  // namespace kv
