// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// SIGINT, SIGTERM, SIGHUP and SIGQUIT end the program through its exit handler. The
// handler only notes the signal; the backends look at it wherever they wait, and
// long work (rendering sound) stops at it.

namespace kv {

// A signal that was ignored when the program started (under nohup, say) stays
// ignored. SIGPIPE is ignored: a write to a closed pipe fails and is reported as
// such, it does not end the program unasked.
void InstallTerminationSignals();
// The signal that arrived and was not yet taken, or 0.
int TakePendingSignal();
// Ends the program (128 + signal) when a signal is pending.
void EndOnPendingSignal();
// Whether a termination signal has arrived during the run, taken or not.
bool SignalArrived();

// For a wait that cannot look at the pending signal while it sleeps: a descriptor
// that becomes readable (a byte) whenever a termination signal arrives, made on
// the first call and kept for the run; -1 when none can be made.
int SignalWakeDescriptor();
// Makes the descriptor readable without a signal, to wake whoever waits on it.
void PokeSignalWake();

}  // namespace kv
