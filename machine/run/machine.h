// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// Machine services the program calls directly: cursor shape (the BIOS video
// service), the print-screen interrupt vector, and program end through a chain
// of exit handlers.

#include <cstdint>
#include <functional>
#include <string>

#include "exit/exit_code.h"
#include "text/bilingual.h"

namespace kv {

struct Platform;

// An interrupt vector: the handler the interrupt runs.
using InterruptHandler = void (*)(Platform&);
struct InterruptVector {
  InterruptHandler handler = nullptr;
  friend bool operator==(const InterruptVector&, const InterruptVector&) = default;
};

using ExitHandler = std::function<void()>;

// How a run ended; kept for the trace and the front end (the window backend
// prints the farewell on standard output after a closed window, for example).
enum class EndKind : uint8_t {
  Chosen,
  WindowClosed,
  Signal,
  StartupFailure,
  RuntimeFault,
  ScriptError,
  OutputLost,
  DisplayLost
};

// Thrown to end the program: every end unwinds to the entry, which then runs the
// exit-handler chain once.
struct ProgramEnd {
  ExitCode code = ExitCode::Success;
  EndKind kind = EndKind::Chosen;
};

// The one line said when memory ran out; the end is a run-time fault. Made when
// the program starts, so that saying it takes no memory.
inline const std::string kOutOfMemoryMessage =
    "kvadrum2: " + Joined({"zu wenig Speicher", "out of memory"}) + "\n";

struct Machine {
  uint8_t cursorStart = 6;
  uint8_t cursorEnd = 7;
  InterruptVector printScreenVector;  // set to the BIOS handler by the platform at start
  ExitHandler exitProc;               // the installed exit handler; empty when none
  ExitCode exitCode = ExitCode::Success;
  bool exiting = false;  // the exit-handler chain is running
};

// BIOS video service 10h: function 03h reads the cursor shape, 01h sets it.
void ReadCursorShape(Platform& p, uint8_t& start, uint8_t& end);
void SetCursorShape(Platform& p, uint8_t start, uint8_t end);
inline bool CursorHidden(const Machine& m) {
  return (m.cursorStart & 0x20) != 0;
}

InterruptVector GetPrintScreenVector(const Platform& p);
void SetPrintScreenVector(Platform& p, InterruptVector v);
// The key raises interrupt 5: whatever handler the vector holds runs.
void RaisePrintScreen(Platform& p);
// The handler the machine starts with; it leaves a `printscreen` event in the trace.
void BiosPrintScreen(Platform& p);

// Ends the program with the code: throws ProgramEnd.
[[noreturn]] void Halt(ExitCode code, EndKind kind = EndKind::Chosen);

// Runs the exit-handler chain as a terminating program does: the installed handler
// is taken out and run; a handler that installs another (its predecessor) gets that
// one run next; a Halt inside a handler replaces the exit code and goes on with the
// rest of the chain. Returns the final exit code.
ExitCode RunExitChain(Platform& p, ExitCode code);

}  // namespace kv
