#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Without a display the window program says what is missing and ends with exit
# code 1, without a crash: with no display named at all, and with one that is
# not there.
#   no_display_test.sh KVADRUM2
set -u
program=$1
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0

check() {
  local what=$1
  shift
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" "$program" >"$out" 2>"$err" </dev/null
  local code=$?
  if [ "$code" -ne 1 ]; then
    echo "FAIL ($what): exit code $code, expected 1"
    status=1
  fi
  if ! grep -q "no display: set DISPLAY or use --headless" "$err" ||
     ! grep -q "kein Bildschirm" "$err"; then
    echo "FAIL ($what): standard error lacks the German and English message:"
    cat "$err"
    status=1
  fi
  if [ -s "$out" ]; then
    echo "FAIL ($what): unexpected standard output:"
    cat "$out"
    status=1
  fi
  echo "$what: exit $code, $(head -n 1 "$err")"
}

check "DISPLAY unset" -u DISPLAY
# A display name that leads nowhere (no X server on display 213 here).
check "DISPLAY unreachable" DISPLAY=:213
exit $status
