// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "run/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "run/machine.h"

namespace kv {
namespace {

// The state a signal handler may touch: the signal, that one arrived, and the
// pipe's writing end.
volatile std::sig_atomic_t gPendingSignal = 0;
volatile std::sig_atomic_t gSignalArrived = 0;
volatile std::sig_atomic_t gWakeWriteEnd = -1;
int gWakeReadEnd = -1;

void WriteWakeByte() {
  const int fd = gWakeWriteEnd;
  if (fd < 0) return;
  const int saved = errno;
  const char byte = 's';
  // A full pipe already wakes its reader: the byte may be dropped.
  [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  errno = saved;
}

extern "C" void NoteSignal(int signal) {
  gPendingSignal = signal;
  gSignalArrived = 1;
  WriteWakeByte();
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
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    if (!Ignored(signal)) sigaction(signal, &action, nullptr);
  }
  std::signal(SIGPIPE, SIG_IGN);
}

int TakePendingSignal() {
  const int signal = gPendingSignal;
  gPendingSignal = 0;
  return signal;
}

int SignalWakeDescriptor() {
  if (gWakeReadEnd >= 0) return gWakeReadEnd;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  // The handler must never block on a full pipe.
  if (fcntl(ends[1], F_SETFL, O_NONBLOCK) != 0) {
    close(ends[0]);
    close(ends[1]);
    return -1;
  }
  gWakeReadEnd = ends[0];
  gWakeWriteEnd = ends[1];
  return gWakeReadEnd;
}

void PokeSignalWake() {
  WriteWakeByte();
}

void EndOnPendingSignal() {
  if (const int signal = TakePendingSignal(); signal != 0)
    Halt(ExitAfterSignal(signal), EndKind::Signal);
}

bool SignalArrived() {
  return gSignalArrived != 0;
}

}  // namespace kv
