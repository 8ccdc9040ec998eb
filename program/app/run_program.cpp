// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include <cstdio>
#include <new>

#include "app/program_run.h"
#include "app/recording.h"
#include "services/services.h"
#include "state/program.h"

namespace kv {

void RunProgram(Program& program) {
  Platform& p = program.platform;
  ProgramState& s = program.state;

  s.soundOn = true;
  s.middleTermSecond = true;
  s.splitFailed = false;

  HighVideo(p);
  NoSound(p);

  s.savedExitHandler = p.machine.exitProc;
  p.machine.exitProc = [&program] { exitHandler(program); };

  s.savedPrintScreenVector = GetPrintScreenVector(p);
  SetPrintScreenVector(p, InterruptVector{&PrintScreenGuard});

  s.savedTextColour = TextAttr(p) & 15;
  HideCursor(program);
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
    std::fputs(kOutOfMemoryMessage, stderr);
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
  s.abortRequested = false;
  s.topTempoReached = false;
  s.helpUsed = false;
  s.currentLine = 1;
  s.lineCount = 5;
  s.graphicsOpen = true;
}

}  // namespace kv
