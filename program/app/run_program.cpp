// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include <cstdio>
#include <new>

#include "app/program_run.h"
#include "app/recording.h"
#include "services/services.h"
#include "state/program.h"

namespace kv {

// Sets up the session, runs the main loop and turns whatever ends it into an exit code.
// RunUntilEnd calls RunProgram inside a try block, maps each exception to a code and records the
// exercise as cut off, then hands the code to RunExitChain. The setup saves the exit handler and
// the Print Screen vector in the program state before it replaces them, since afterwards the old
// values could no longer be read.
void RunProgram(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;

  s.settings.soundOn = true;
  s.settings.middleTermSecond = true;
  s.line.splitFailed = false;

  HighVideo(p);
  NoSound(p);

  s.saved.savedExitHandler = p.machine.exitProc;
  // The lambda holds program by reference, so program has to live until the exit chain has run.
  p.machine.exitProc = [&program] { exitHandler(program); };

  s.saved.savedPrintScreenVector = GetPrintScreenVector(p);
  SetPrintScreenVector(p, InterruptVector{&PrintScreenGuard});

  // The mask keeps the low four bits, the foreground colour: an attribute of 0x1F is saved as 15.
  s.saved.savedTextColour = TextAttr(p) & 15;
  HideCursor(program.platform, program.state.saved);
  RegisterGraphicsDrivers(program);

  RunMainLoop(program);
  Halt(ExitCode::Success);
}

ExitCode RunUntilEnd(Program& program) {
  ExitCode code = ExitCode::Success;
  try {
    RunProgram(program);
  } catch (const ProgramEnd& end) {
    code = end.code;
    RecordExerciseCutOff(program, end.kind);
  } catch (const std::bad_alloc&) {
    std::fputs(kOutOfMemoryMessage.c_str(), stderr);
    code = ExitCode::InternalFault;
    RecordExerciseCutOff(program, EndKind::RuntimeFault);
  } catch (...) {
    // A run-time fault: the exit handler still runs, but no error report follows the farewell.
    code = ExitCode::InternalFault;
    RecordExerciseCutOff(program, EndKind::RuntimeFault);
  }
  return RunExitChain(program.platform, code);
}

void ResetExerciseState(Program& program) {
  ProgramState& s = program.state;
  s.flow.abortRequested = false;
  s.flow.topTempoReached = false;
  s.line.helpUsed = false;
  s.line.currentLine = 1;
  s.line.lineCount = 5;
  s.flow.graphicsOpen = true;
}

}  // namespace kv
