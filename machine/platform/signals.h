#pragma once
// SIGINT, SIGTERM and SIGHUP end the program through its exit handler. The
// handler only notes the signal; the backends look at it wherever they wait.

namespace kv {

void InstallTerminationSignals();
// The signal that arrived and was not yet taken, or 0.
int TakePendingSignal();
// Ends the program (128 + signal) when a signal is pending.
void EndOnPendingSignal();

}  // namespace kv
