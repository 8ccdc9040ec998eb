// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "services/services.h"

#include <initializer_list>
#include <optional>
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
  RestoreCursor(p, program.state.saved);
  SetPrintScreenVector(p, program.state.saved.savedPrintScreenVector);
  // Has to stay last: Halt does not come back, so a restoring step placed after it would never
  // run.
  Halt(ExitCode::Success, kind);
}

// A failure at start: its lines on the cleared screen, the pause to read them,
// then the common end.
[[noreturn]] void StartupFailureExit(Program& program, std::initializer_list<std::string> lines,
                                     std::optional<int> pauseMs) {
  Platform& p = program.platform;
  ClrScr(p);
  for (const std::string& line : lines) WriteLn(p, line);
  // Without a value there is no pause at all, and the exit follows the last line at once.
  if (pauseMs) Delay(p, *pauseMs);
  EndRestored(program, EndKind::StartupFailure);
}

}  // namespace

// Switches to graphics and prepares a black, empty screen in the standard colour. A failure leaves
// through GraphicsFailureExit, which does not return, so a caller that gets control back can rely
// on graphicsOpen being true.
void OpenGraphics(Program& program) {
  Platform& p = program.platform;
  int driver = 0;
  int mode = 0;
  InitGraph(p, driver, mode, "");
  // Kept in a constant because it is needed twice: for the test and, on failure, for the message
  // text.
  const int code = GraphResult(p);
  if (code != grOk) GraphicsFailureExit(program, code);
  program.state.flow.graphicsOpen = true;
  SetBkColor(p, kBlack);
  ClearDevice(p);
  SetColor(p, program.state.display.foreColour);
}

// Goes back to the text screen. The cursor is hidden only after CloseGraph, so the shape that
// HideCursor stores is the one found on the text screen, and it replaces the shape saved earlier.
void CloseGraphics(Program& program) {
  CloseGraph(program.platform);
  TextBackground(program.platform, kBlack);
  program.state.flow.graphicsOpen = false;
  HideCursor(program.platform, program.state.saved);
}

void HideCursor(Platform& platform, SavedMachineState& saved) {
  // The shape must be read before it is changed. For the same reason a second call while the
  // cursor is hidden would store the hidden shape as the one to give back.
  ReadCursorShape(platform, saved.savedCursorStart, saved.savedCursorEnd);
  SetCursorShape(platform, 0x3F, 0x3F);
}

void RestoreCursor(Platform& platform, const SavedMachineState& saved) {
  SetCursorShape(platform, saved.savedCursorStart, saved.savedCursorEnd);
}

// ReadKey is called only while a key is reported as waiting, so an empty keyboard buffer returns
// at once instead of blocking.
void FlushKeyboard(Platform& platform) {
  while (KeyPressed(platform)) ReadKey(platform);
}

void RegisterGraphicsDrivers(Program& program) {
  Platform& p = program.platform;
  for (DriverId id : {DriverId::Herc, DriverId::Att, DriverId::Cga, DriverId::EgaVga,
                      DriverId::Ibm8514, DriverId::Pc3270}) {
    // A negative result means failure, and the first one ends the program, so the remaining
    // drivers and the font are then not tried.
    if (RegisterDriverImage(p, BuiltInDriverImage(id)) < 0) DriverRegistrationExit(program);
  }
  if (RegisterFontImage(p, BuiltInFontImage()) < 0) FontRegistrationExit(program);
}

void PrintScreenGuard(Platform& platform) {
  (void)platform;
}

void FarewellExit(Program& program) {
  Platform& p = program.platform;
  // Both colours are set before ClrScr, which fills the screen with the current background.
  TextBackground(p, kBlack);
  TextColor(p, ColourScheme::Yellow(program.state.display, program.metrics));
  ClrScr(p);
  GotoXY(p, 1, 2);
  WriteLn(p, kFarewellLine);
  EndRestored(program, EndKind::Chosen);
}

void GraphicsFailureExit(Program& program, int resultCode) {
  StartupFailureExit(program,
                     {"Graphics error: " + GraphErrorMsg(program.platform, resultCode), "",
                      "Probleme mit der Grafikkarte des Computers! "},
                     3000);
}

void DriverRegistrationExit(Program& program) {
  StartupFailureExit(program, {" Registrierungsfehler bei BGI-Dateien. Ende "}, 2000);
}

// Passes no pause, unlike the driver failure with its 2000 ms.
void FontRegistrationExit(Program& program) {
  StartupFailureExit(program, {" Registrierungsfehler bei SmallFont-Datei. Ende"}, std::nullopt);
}

}  // namespace kv
