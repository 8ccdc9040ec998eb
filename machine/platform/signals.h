#pragma once
// SIGINT, SIGTERM and SIGHUP end the program through its exit handler. The
// handler only notes the signal; the backends look at it wherever they wait.

namespace kv {

void InstallTerminationSignals();
// The signal that arrived and was not yet taken, or 0.
int TakePendingSignal();
// Ends the program (128 + signal) when a signal is pending.
void EndOnPendingSignal();

// For a wait that cannot look at the pending signal while it sleeps: a descriptor
// that becomes readable (a byte) whenever a termination signal arrives, made on
// the first call and kept for the run; -1 when none can be made.
int SignalWakeDescriptor();
// Makes the descriptor readable without a signal, to wake whoever waits on it.
void PokeSignalWake();

}  // namespace kv
