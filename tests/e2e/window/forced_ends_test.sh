#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Ends of the window that the pupil does not choose, or not alone:
# - the X server ends under the running window: the program ends as after a closed
#   window, through its exit handler (the farewell on standard output, exactly
#   once), with the lost display's exit code 1 and one message on standard error,
#   soon; on the title (graphics), on the menu (text) and during a 3 s pause;
# - another client destroys the window (xdotool windowclose): the program ends as
#   after a closed window, exit 0, the farewell once, no X error on standard
#   error, the exercise recorded as ended by the window;
# - standard output is a pipe whose reader has gone: Esc still ends the program
#   with code 0 (the farewell that cannot be printed is no fault), not by SIGPIPE.
# Exit 77 (skipped) when no X server that takes a client can be started here.
#   forced_ends_test.sh KVADRUM2
set -u
readonly program=$1
readonly skip=77
readonly farewell="Besuch mich bald wieder,   Servus !"

# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
start_window_test

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIP: no Xvfb or xdotool (Debian packages xvfb, xdotool)"
  exit $skip
fi
window_program_env

# lost NAME KEYS ARGS...: starts a server and the program, types KEYS (xdotool key
# names) into its window, kills the server and checks how the program ended.
lost() {
  local name=$1 keys=$2
  shift 2
  xvfb_or_skip
  "$program" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null &
  program_pid=$!
  local wid
  wid=$(program_window "$name") || exit 1
  for key in $keys; do
    sleep 0.3
    xdotool windowfocus "$wid" key "$key" 2>/dev/null
  done
  sleep 0.5
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  local killed_at
  killed_at=$(now_ms)
  wait_program_end "$name" 2000 "2 s of the server"
  local code=$program_code
  local took=$(($(now_ms) - killed_at))
  [ "$code" -eq 1 ] || fail "$name: exit code $code, expected 1"
  [ "$(grep -cF "$farewell" "$work/$name.out")" -eq 1 ] ||
    fail "$name: the farewell is not on standard output exactly once"
  grep -q "the display was lost" "$work/$name.err" || fail "$name: no message on standard error"
  [ "$(wc -l <"$work/$name.err")" -eq 1 ] || fail "$name: more than one line on standard error"
  echo "ok: $name: server killed, ended after $took ms with exit 1 and the farewell"
}

closed_stdout() {
  xvfb_or_skip
  rm -f "$work/pipe.code"
  { "$program" 2>"$work/pipe.err" </dev/null; echo $? >"$work/pipe.code"; } | true &
  local wid
  wid=$(program_window "closed standard output") || exit 1
  for _ in $(seq 40); do
    [ -s "$work/pipe.code" ] && break
    xdotool windowfocus "$wid" key Escape 2>/dev/null
    sleep 0.25
  done
  [ -s "$work/pipe.code" ] || fail "closed standard output: Esc did not end the program"
  local code
  code=$(cat "$work/pipe.code")
  [ "$code" -eq 0 ] || fail "closed standard output: exit code $code, expected 0"
  [ -s "$work/pipe.err" ] && fail "closed standard output: a message on standard error"
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  echo "ok: Esc with standard output a closed pipe ends with exit 0"
}

# exercises_in HISTORY: how many exercises the history holds (0 while it is not there).
exercises_in() {
  python3 -c 'import sqlite3, sys
try:
    print(sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True).execute("SELECT count(*) FROM exercise").fetchone()[0])
except sqlite3.Error:
    print(0)' "$1"
}

# destroyed NAME KEYS: another client destroys the window after KEYS.
destroyed() {
  local name=$1 keys=$2
  xvfb_or_skip
  "$program" --history="$work/$name.sqlite3" >"$work/$name.out" 2>"$work/$name.err" </dev/null &
  program_pid=$!
  local wid
  wid=$(program_window "$name") || exit 1
  # Keys that come before the program reads them (a slow start, under the
  # sanitizers) fall to the flush before the title; an exercise's keys are typed
  # again until its row is in the history.
  local tries=0
  while [ -n "$keys" ]; do
    for key in $keys; do
      sleep 0.3
      xdotool windowfocus "$wid" key "$key" 2>/dev/null
    done
    for _ in $(seq 30); do
      [ "$(exercises_in "$work/$name.sqlite3")" -gt 0 ] && break 2
      sleep 0.1
    done
    tries=$((tries + 1))
    [ "$tries" -lt 3 ] || fail "$name: no exercise began after the keys $keys, three times"
  done
  sleep 0.5
  xdotool windowclose "$wid" || fail "$name: xdotool could not destroy the window"
  wait_program_end "$name" 3000 "3 s"
  local code=$program_code
  [ "$code" -eq 0 ] || fail "$name: exit code $code, expected 0"
  [ "$(grep -cF "$farewell" "$work/$name.out")" -eq 1 ] ||
    fail "$name: the farewell is not on standard output exactly once"
  [ -s "$work/$name.err" ] && fail "$name: a message on standard error"
  if [ -n "$3" ]; then
    local ended
    ended=$(python3 -c 'import sqlite3, sys
print(*[r[0] for r in sqlite3.connect(sys.argv[1]).execute("SELECT ended FROM exercise")])' \
      "$work/$name.sqlite3" 2>&1)
    [ "$ended" = "$3" ] || fail "$name: the exercise ended '$ended', expected '$3'"
  fi
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  echo "ok: $name: the window destroyed from outside ends with exit 0 and the farewell"
}

closed_stdout
destroyed destroyed_title "" ""
destroyed destroyed_exercise "Return 3 j" window_closed
lost title ""
lost menu "Return Return"
lost pause "" --adapter=none
