#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# The time on the results screen ("Deine Zeit") after thinking in a real window:
# training area 3, 8.5 s of thinking over the first line, Esc and j. The window's
# answer editor sleeps until the gauge next moves (every 5.6 s on cga, 2.4 s on
# vga at level 1) and a key ends the sleep at once; the results must still count
# the thinking up to the Esc, as the history records it from the same clock
# reading. The exercise's start is the history's, the Esc's time the one it was
# sent at, so the expected seconds are known whatever the machine's delays.
# Exit 77 (skipped) when no X server that takes a client can be started here.
#   thinking_time_test.sh KVADRUM2
set -u
readonly program=$1
readonly skip=77

# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
start_window_test

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIP: no Xvfb or xdotool (Debian packages xvfb, xdotool)"
  exit $skip
fi
command -v python3 >/dev/null || fail "python3 is missing: install the Debian package python3"
xvfb_or_skip
window_program_env

# exercise HISTORY: "STARTED SECONDS ENDED" of the history's one exercise, STARTED
# as seconds since the epoch; nothing while there is none.
exercise() {
  python3 - "$1" <<'EOF' 2>/dev/null
import datetime, sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("SELECT started, seconds, ended FROM exercise").fetchall()
for started, seconds, ended in rows:
    print(int(datetime.datetime.fromisoformat(started).timestamp()), seconds, ended or "-")
EOF
}

# think NAME ADAPTER
think() {
  local name=$1 adapter=$2 history="$work/$1.sqlite3" wid="" row="" started esc_ms seconds ended
  "$program" --window=640x480 --adapter="$adapter" --seed=5 --history="$history" \
    >"$work/$name.out" 2>"$work/$name.err" </dev/null &
  program_pid=$!
  wid=$(program_window "$name") || exit 1
  # Keys typed before a screen reads them are flushed by it: each is sent until it
  # has had its effect (the menu ignores Enter, the title the digit).
  for _ in $(seq 4); do
    xdotool windowfocus "$wid" key Return 2>/dev/null
    sleep 0.25
  done
  for _ in $(seq 40); do
    xdotool windowfocus "$wid" key 3 2>/dev/null
    sleep 0.2
    xdotool windowfocus "$wid" key j 2>/dev/null
    sleep 0.2
    row=$(exercise "$history")
    [ -n "$row" ] && break
  done
  [ -n "$row" ] || fail "$name: the exercise did not start"
  read -r started _ _ <<<"$row"
  # Esc in the middle of the ninth second: what the keys' delivery adds stays
  # inside it.
  while [ "$(now_ms)" -lt $(( started * 1000 + 8500 )) ]; do sleep 0.01; done
  esc_ms=$(now_ms)
  xdotool windowfocus "$wid" key Escape 2>/dev/null
  sleep 0.3
  xdotool windowfocus "$wid" key j 2>/dev/null
  for _ in $(seq 50); do
    read -r _ seconds ended <<<"$(exercise "$history")"
    [ "$ended" != "-" ] && break
    sleep 0.1
  done
  [ "$ended" = aborted ] || fail "$name: the exercise ended '$ended', not aborted"
  import -window "$wid" "$work/$name.png" 2>/dev/null
  xdotool windowfocus "$wid" key Escape 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$program_pid"
  program_pid=""
  local expected=$(( esc_ms / 1000 - started ))
  [ "$seconds" -eq "$expected" ] ||
    fail "$name: Deine Zeit $seconds s after $(( esc_ms - started * 1000 )) ms of thinking, not $expected s"
  echo "ok: $adapter, Esc $(( esc_ms - started * 1000 )) ms after the start: Deine Zeit 0 Min $seconds Sec"
}

think cga cga
think vga vga
