# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# shellcheck shell=bash
# A virtual X server for the window scripts; sourced, not run.
#
#   start_xvfb WORK   starts Xvfb (screen KVADRUM_XVFB_SCREEN, default 1280x1024x24)
#                     on a free display and waits until an X client can
#                     connect to it (10 s at most, a second server if the first
#                     fails); sets xvfb_pid and exports DISPLAY. Returns 1 when no
#                     server starts or none takes a client; then
#                     x_report says what was seen. The server's log is WORK/xvfb.log.
#   x_report WORK     prints what the X side looked like, for a failure report.
#   xvfb_or_skip      start_xvfb into $work, or ends the test as skipped (77)
#                     with what the X side looked like.
#   window_program_env  the program's surroundings in a window: the dummy sound
#                     driver, X11 (no Wayland, no other SDL video driver) and,
#                     under the sanitizers, the suppressions of the desktop
#                     libraries' leaks, which are theirs, not the program's.
#   start_window_test makes the folder $work for a test's files and the program's
#                     history (XDG_DATA_HOME, never the home folder's), and at
#                     the end stops the program ($program_pid) and the server and
#                     removes the folder.
#   fail MESSAGE      ends a test as failed: the message, the program's outputs
#                     in $work and what the X side looked like.
#   now_ms            the wall clock in milliseconds.
#   wait_program_end NAME MS WHAT  waits until the program ($program_pid) ends, MS
#                     milliseconds at the most, else fails the test ("NAME: the
#                     program did not end within WHAT"); sets program_code to its
#                     exit code and clears program_pid.
#   program_window NAME  prints the id of the program's window once it is there
#                     (10 s at most); fails the test when the program
#                     ($program_pid, where set) ends before it comes or none comes
#                     (its report on standard error: it runs in a $(...)).
#
# A client is needed to know that the server is usable: the display number is
# announced as soon as the server listens, and a server can still fail or refuse
# clients after that.

xvfb_pid=""

start_window_test() {
  work=$(mktemp -d)
  export XDG_DATA_HOME="$work/data"
  program_pid=""
  trap end_window_test EXIT
}

end_window_test() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*"
  for f in "$work"/*.out "$work"/*.err; do
    [ -s "$f" ] && { echo "--- $f"; cat "$f"; }
  done
  x_report "$work"
  exit 1
}

now_ms() { date +%s%3N; }

wait_program_end() {
  local limit=$(($(now_ms) + $2))
  while kill -0 "$program_pid" 2>/dev/null; do
    [ "$(now_ms)" -gt "$limit" ] && fail "$1: the program did not end within $3"
    sleep 0.01
  done
  wait "$program_pid"
  # shellcheck disable=SC2034 # read by the test that waits
  program_code=$?
  program_pid=""
}

xvfb_or_skip() {
  start_xvfb "$work" && return 0
  echo "SKIP: no usable X server here: Xvfb did not start or took no client"
  x_report "$work"
  exit 77
}

window_program_env() {
  export SDL_AUDIODRIVER=dummy
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  local suppressions
  suppressions="$(dirname "${BASH_SOURCE[0]}")/lsan_suppressions.txt"
  export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

program_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --name '^KVADRUM 2$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ -z "$program_pid" ] || kill -0 "$program_pid" 2>/dev/null ||
      fail "$1: the program ended before its window came" >&2
    sleep 0.1
  done
  fail "$1: no window" >&2
}

start_xvfb() {
  # A second server when the first one fails: it takes another display.
  try_xvfb "$1" && return 0
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  mv "$1/xvfb.log" "$1/xvfb.first.log" 2>/dev/null
  try_xvfb "$1"
}

try_xvfb() {
  local work=$1
  : >"$work/display"
  # The X server picks a free display and writes its number on fd 3. Without
  # -noreset it resets whenever its last client leaves and refuses a client that
  # connects meanwhile: a program that opens, closes and opens again (SDL does)
  # would then fail about once in ten starts.
  Xvfb -displayfd 3 -screen 0 "${KVADRUM_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>"$work/x_client.log" && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

x_report() {
  local work=$1
  echo "--- X server: DISPLAY=${DISPLAY:-unset}, pid ${xvfb_pid:-none}," \
    "$(kill -0 "$xvfb_pid" 2>/dev/null && echo running || echo 'not running'), user $(id -un)"
  echo "--- a client's connection: $(xdotool getdisplaygeometry 2>&1 | head -n 3)"
  echo "--- X sockets:"
  grep -F '.X11-unix' /proc/net/unix 2>/dev/null | awk '{ print "  " $NF }'
  ls -la /tmp/.X11-unix 2>&1 | sed 's/^/  /'
  for log in "$work/xvfb.first.log" "$work/xvfb.log"; do
    [ -s "$log" ] || continue
    echo "--- $(basename "$log"):"
    sed 's/^/  /' "$log"
  done
}
