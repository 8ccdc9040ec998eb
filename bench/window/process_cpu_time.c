// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
/* The processor time a running process has used, in nanoseconds, from its CPU
 * clock: finer than the clock ticks of /proc/PID/stat, which over a 20 s idle
 * measurement count in steps of 0.05 % of a core.
 *   process_cpu_time PID */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv) {
  clockid_t clock;
  struct timespec used;
  if (argc != 2) {
    fprintf(stderr, "usage: process_cpu_time PID\n");
    return 2;
  }
  if (clock_getcpuclockid((pid_t)atoi(argv[1]), &clock) != 0 || clock_gettime(clock, &used) != 0) {
    fprintf(stderr, "process_cpu_time: no CPU clock for process %s\n", argv[1]);
    return 1;
  }
  printf("%lld\n", (long long)used.tv_sec * 1000000000LL + (long long)used.tv_nsec);
  return 0;
}
