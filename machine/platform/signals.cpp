#include "platform/signals.h"

#include <csignal>

#include "platform/machine.h"

namespace kv {
namespace {

// The one piece of state a signal handler may touch.
volatile std::sig_atomic_t gPendingSignal = 0;

extern "C" void NoteSignal(int signal) {
  gPendingSignal = signal;
}

}  // namespace

void InstallTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = &NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocking wait returns and looks at the signal
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int TakePendingSignal() {
  const int signal = gPendingSignal;
  gPendingSignal = 0;
  return signal;
}

void EndOnPendingSignal() {
  if (const int signal = TakePendingSignal(); signal != 0) Halt(128 + signal, EndKind::Signal);
}

}  // namespace kv
