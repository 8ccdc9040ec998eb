#include "platform/signals.h"

#include <csignal>

#include "platform/machine.h"

namespace kv {
namespace {

// The only state a signal handler may touch.
volatile std::sig_atomic_t gPendingSignal = 0;
volatile std::sig_atomic_t gSignalArrived = 0;

extern "C" void NoteSignal(int signal) {
  gPendingSignal = signal;
  gSignalArrived = 1;
}

bool Ignored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void InstallTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = &NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocking wait returns and looks at the signal
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    if (!Ignored(signal)) sigaction(signal, &action, nullptr);
  }
  std::signal(SIGPIPE, SIG_IGN);
}

int TakePendingSignal() {
  const int signal = gPendingSignal;
  gPendingSignal = 0;
  return signal;
}

void EndOnPendingSignal() {
  if (const int signal = TakePendingSignal(); signal != 0) Halt(128 + signal, EndKind::Signal);
}

bool SignalArrived() {
  return gSignalArrived != 0;
}

}  // namespace kv
