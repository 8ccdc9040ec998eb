#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# The real program in a real window, on a virtual X server with the dummy sound
# driver: the window comes up, takes keys, shows a picture, and every way out of
# it (Esc, the close button, the close button during a pause, a signal) ends the
# program with the right exit code and the farewell on standard output.
# Exit 77 (skipped) when no X server that takes a client can be started here.
#   smoke_test.sh KVADRUM2 CLOSE_WINDOW_HELPER
set -u
readonly program=$1
readonly close_window=$2
readonly skip=77
readonly farewell="Besuch mich bald wieder,   Servus !"

# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
start_window_test

need() { command -v "$1" >/dev/null || fail "$1 is missing: install the Debian package $2"; }

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: no Xvfb (Debian package xvfb)"
  exit $skip
fi
need xdotool xdotool
need import imagemagick
need identify imagemagick
need xprop x11-utils

xvfb_or_skip
window_program_env

# start NAME ARGS...: runs the program in the background, sets program_pid.
start() {
  local name=$1
  shift
  "$program" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null &
  program_pid=$!
}

# finish NAME MS: waits at most MS milliseconds for the program to end; sets code.
finish() {
  wait_program_end "$1" "$2" "$2 ms"
  code=$program_code
}

# press_close NAME MS: the close button of the window $wid; the program must end
# within MS milliseconds with exit 0. Sets took to the milliseconds it took.
press_close() {
  local closed_at
  closed_at=$(now_ms)
  "$close_window" "$wid" || fail "$1: cannot send the close request"
  finish "$1" "$2"
  took=$(( $(now_ms) - closed_at ))
  [ "$code" -eq 0 ] || fail "$1: exit code $code"
}

# colours FILE: the number of different colours in a picture.
colours() { identify -format '%k' "$1"; }

# shows_picture WINDOW NAME: a screenshot of the window with more than one colour (5 s at most).
shows_picture() {
  for _ in $(seq 50); do
    import -window "$1" "$work/$2.png" 2>/dev/null && [ "$(colours "$work/$2.png")" -gt 1 ] && return 0
    sleep 0.1
  done
  return 1
}

expect_farewell() {
  grep -qF "$farewell" "$work/$1.out" || fail "$1: no farewell on standard output"
}

# Keys typed before a screen reads them are flushed by it; a key is sent until it has
# had its effect, and the screens ignore the repeats.

# 1. Esc on the title ends the program.
start esc
wid=$(program_window esc) || exit 1
for _ in $(seq 40); do
  xdotool windowfocus "$wid" key Escape 2>/dev/null
  sleep 0.25
  kill -0 "$program_pid" 2>/dev/null || break
done
finish esc 2000
[ "$code" -eq 0 ] || fail "esc: exit code $code"
expect_farewell esc
[ -f "$XDG_DATA_HOME/kvadrum2/history.sqlite3" ] || fail "esc: no history in the default place"
[ -s "$work/esc.err" ] && fail "esc: a message about the history"
echo "ok: Esc on the title, exit 0, farewell on standard output, history in the default place"

# 2. Enter leads on to the menu, whose text shows; the close button ends the program.
start close --window=640x480
wid=$(program_window close) || exit 1
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "640x480" ] || fail "close: window is $geometry, not 640x480"
# The window's icon for the task bar (set after the first frame): the program's
# 64 x 64 face, its yellow (0xFFFFFF55 as ARGB) among the pixels.
for _ in $(seq 50); do
  icon=$(xprop -id "$wid" -notype -f _NET_WM_ICON 32c _NET_WM_ICON)
  grep -q "= 64, 64, " <<<"$icon" && break
  sleep 0.1
done
grep -q "= 64, 64, " <<<"$icon" || fail "close: no 64 x 64 _NET_WM_ICON: ${icon:0:80}"
grep -q " 4294967125," <<<"$icon" || fail "close: the icon is not the yellow face"
echo "ok: the window has the program's icon"
for _ in $(seq 4); do
  xdotool windowfocus "$wid" key Return 2>/dev/null
  sleep 0.25
done
shows_picture "$wid" menu || fail "close: the window shows a blank picture"
echo "ok: window 640x480 shows a picture of $(colours "$work/menu.png") colours"
press_close close 2000
echo "ok: closed after $took ms"
expect_farewell close
echo "ok: close button, exit 0, farewell on standard output"

# 3. The close button during a pause: the graphics failure message waits 3 s, the
# close must not.
start pause --adapter=none
wid=$(program_window pause) || exit 1
shows_picture "$wid" pause || fail "pause: the graphics failure message does not show"
press_close pause 1000
echo "ok: closed during a 3 s pause, ended after $took ms"

# 4. SIGTERM while the program waits for a key: 128 + 15, through the exit handler.
start signal
program_window signal >/dev/null || exit 1
sleep 0.5
kill -TERM "$program_pid"
finish signal 2000
[ "$code" -eq 143 ] || fail "signal: exit code $code, expected 143"
expect_farewell signal
echo "ok: SIGTERM, exit 143, farewell on standard output"

# 5. Full screen and back on an X server without a window manager: F11 makes the
# window cover the screen and the exercise screen fill its largest 4:3 rectangle;
# F11 again gives the window its old size and place, and the picture fits it.

# geometry WINDOW: "WIDTHxHEIGHT X,Y" as the X server has it.
geometry() {
  local info
  info=$(xdotool getwindowgeometry "$1")
  echo "$(sed -n 's/.*Geometry: //p' <<<"$info") $(sed -n 's/.*Position: \([0-9,-]*\).*/\1/p' <<<"$info")"
}

# fills_4to3 WINDOW NAME: a screenshot of the window whose picture (what is not
# black) lies inside the largest 4:3 rectangle of the window and spans nearly
# all of it (the exercise screen's frame runs a pixel inside its edges); 5 s at most.
fills_4to3() {
  local wid=$1 name=$2 size w h rh rw rx ry box bw bh bx by
  for _ in $(seq 50); do
    size=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
    w=${size%x*}
    h=${size#*x}
    rh=$(( h < w * 3 / 4 ? h : w * 3 / 4 ))
    rw=$(( (4 * rh + 1) / 3 ))
    rw=$(( rw > w ? w : rw ))
    rx=$(( (w - rw) / 2 ))
    ry=$(( (h - rh) / 2 ))
    if import -window "$wid" "$work/$name.png" 2>/dev/null; then
      read -r bw bh bx by < <(convert "$work/$name.png" -trim -format '%w %h %X %Y\n' info: | tr -d '+')
      if [ "$bx" -ge "$rx" ] && [ "$by" -ge "$ry" ] && [ $(( bx + bw )) -le $(( rx + rw )) ] &&
        [ $(( by + bh )) -le $(( ry + rh )) ] && [ $(( bw * 100 )) -ge $(( rw * 98 )) ] &&
        [ $(( bh * 100 )) -ge $(( rh * 98 )) ]; then
        box="${bw}x${bh}+${bx}+${by} in ${rw}x${rh}+${rx}+${ry} of ${size}"
        echo "$box"
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "picture ${bw:-?}x${bh:-?}+${bx:-?}+${by:-?}, 4:3 rectangle ${rw}x${rh}+${rx}+${ry} of ${size}"
  return 1
}

start fullscreen --window=800x500 --seed=1
wid=$(program_window fullscreen) || exit 1
before=$(geometry "$wid")
for _ in $(seq 4); do
  xdotool windowfocus "$wid" key Return 2>/dev/null
  sleep 0.25
done
xdotool windowfocus "$wid" key 3 2>/dev/null
sleep 0.3
xdotool windowfocus "$wid" key j 2>/dev/null
box=$(fills_4to3 "$wid" exercise) || fail "fullscreen: the exercise screen does not show: $box"
echo "ok: window $before, exercise screen $box"
screen=$(xdotool getdisplaygeometry | tr ' ' x)
# f11 GEOMETRY SHOT WHAT: F11, then the window must take GEOMETRY within 5 s and
# its picture fill it at 4:3 (the shot named SHOT).
f11() {
  xdotool windowfocus "$wid" key F11 2>/dev/null
  for _ in $(seq 50); do
    [ "$(geometry "$wid")" = "$1" ] && break
    sleep 0.1
  done
  [ "$(geometry "$wid")" = "$1" ] ||
    fail "fullscreen: after $3 the window is $(geometry "$wid"), not $1"
  box=$(fills_4to3 "$wid" "$2") || fail "fullscreen $2: $box"
}
f11 "$screen 0,0" full "F11"
echo "ok: F11 without a window manager: window $screen, picture $box"
f11 "$before" back "F11 again"
echo "ok: F11 again: window $before, picture $box"
kill -TERM "$program_pid"
finish fullscreen 2000
