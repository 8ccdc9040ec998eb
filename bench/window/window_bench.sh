#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# The window's cost on this machine, measured on Xvfb side by side with a minimal
# SDL2 window in the same run:
#   - time from start to the first presented frame (median of several starts),
#   - resident memory 3 s after start,
#   - processor time in per cent of one core and wake-ups per second (voluntary
#     context switches of its threads, leaving out a thread that ends meanwhile)
#     over 20 s while the program waits.
# The minimal window runs with SDL's default window surface (which puts a GPU
# texture and so an OpenGL stack behind it) and with the plain software surface
# that kvadrum2 uses, at 640 x 480 and at 1280 x 960; kvadrum2 at 640 x 480, at
# 1280 x 960, at its default size and in full screen. KVADRUM_XVFB_SCREEN sets
# the virtual screen (default 1280x1024x24). The sound device (SDL's dummy driver) is closed after 1 s
# of silence; the answer editor's figures are taken at the lowest tempo. In the answer
# editor it also measures how late the gauge follows the clock (the gauge can only
# move at a whole second of the clock: the lag is how long after it the frame went
# out) and how long from a key's event to the frame that shows it, from what
# kvadrum2 reports with KVADRUM_REPORT_FRAMES set. Given an older build of
# kvadrum2, it then measures both side by side, in rounds that take turns: the
# title and the menu from 2 s after their tone, the answer editor at 1280 x 960
# with the history (memory, processor time, wake-ups), with the ratios.
#   window_bench.sh KVADRUM2 MINIMAL_SDL_WINDOW PROCESS_CPU_TIME [IDLE_SECONDS] [OLDER_KVADRUM2]
set -u
readonly program=$1
readonly minimal=$2
readonly cpu_time=$3
readonly idle_seconds=${4:-20}
readonly older=${5:-}
readonly starts=9

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing" >&2; exit 1; }
done

# shellcheck source=../../tests/e2e/window/xvfb.sh
. "$(dirname "$0")/../../tests/e2e/window/xvfb.sh"
work=$(mktemp -d)
# The program records into a history of its own here, never the home folder's.
export XDG_DATA_HOME="$work/data"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || { echo "window_bench: no usable X server" >&2; x_report "$work" >&2; exit 1; }
window_program_env

# launch ENV... -- PROGRAM ARGS...: starts a program in the background, sets pid.
launch() {
  local env=()
  while [ "$1" != "--" ]; do
    env+=("$1")
    shift
  done
  shift
  env "${env[@]}" "$@" >/dev/null 2>"$work/err" </dev/null &
  pid=$!
}

stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}

wait_window() {
  for _ in $(seq 200); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "window_bench: no window named $1" >&2
  cat "$work/err" >&2
  return 1
}

# first_frame_us ENV... -- PROGRAM ARGS...: start to first frame of one start.
first_frame_us() {
  local t0 frame=""
  t0=$(date +%s%6N)
  launch KVADRUM_REPORT_FIRST_FRAME=1 "$@"
  for _ in $(seq 500); do
    frame=$(sed -n 's/.*first frame \([0-9]*\).*/\1/p' "$work/err")
    [ -n "$frame" ] && break
    sleep 0.005
  done
  stop
  [ -n "$frame" ] && echo $(( frame - t0 ))
}

median_ms() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f", v[int((NR + 1) / 2)] / 1000; else printf "n/a" }'; }

rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }

# "TID SWITCHES" for each of the program's threads: its voluntary context
# switches, each a sleep, so that their rate is the rate at which it wakes up.
switches() {
  local status
  for status in /proc/"$pid"/task/*/status; do
    awk -v tid="$(basename "$(dirname "$status")")" \
      '/^voluntary_ctxt_switches:/ { print tid, $2 }' "$status" 2>/dev/null
  done
}

# idle [SECONDS]: "CPU% WAKEUPS" of the running program over idle_seconds or
# SECONDS (processor time from its CPU clock, in nanoseconds).
idle() {
  local span=${1:-$idle_seconds}
  local cpu0 cpu1
  cpu0=$("$cpu_time" "$pid")
  switches >"$work/switches.0"
  sleep "$span"
  cpu1=$("$cpu_time" "$pid")
  switches >"$work/switches.1"
  # A thread that ended meanwhile (the sound device's, when it rests) is left out.
  awk -v c=$(( cpu1 - cpu0 )) -v s="$span" '
    FNR == NR { before[$1] = $2; next }
    { w += $2 - ($1 in before ? before[$1] : 0) }
    END { printf "%.3f %.1f", 100 * c / 1e9 / s, w / s }' "$work/switches.0" "$work/switches.1"
}

# keys WINDOW KEY...: types keys into the window, a pause after each.
keys() {
  local id
  id=$(xdotool search --name "$1" | head -n 1)
  shift
  for key in "$@"; do
    xdotool windowfocus "$id" key "$key"
    sleep 0.4
  done
}

# The programs side by side: NAME | WINDOW NAME | ENV... -- PROGRAM ARGS...
configs=(
  "minimal SDL2 window, SDL default surface|minimal SDL2 window|-- $minimal"
  "minimal SDL2 window, software surface|minimal SDL2 window|SDL_FRAMEBUFFER_ACCELERATION=0 -- $minimal"
  "minimal SDL2 window 1280x960, software|minimal SDL2 window|SDL_FRAMEBUFFER_ACCELERATION=0 -- $minimal 1280x960"
  "minimal 1280x960, 80x40 px blinking 4/s|minimal SDL2 window|SDL_FRAMEBUFFER_ACCELERATION=0 -- $minimal 1280x960 blink"
  "kvadrum2 --window=640x480, title screen|KVADRUM 2|-- $program --window=640x480"
  "kvadrum2 --window=1280x960, title screen|KVADRUM 2|-- $program --window=1280x960"
  "kvadrum2, default window, title screen|KVADRUM 2|-- $program"
  "kvadrum2 --fullscreen, title screen|KVADRUM 2|-- $program --fullscreen"
)

# Start-up times: the starts take turns, so that a change in the machine's load
# falls on every program alike.
for round in $(seq $starts); do
  for i in "${!configs[@]}"; do
    IFS='|' read -r _ _ command <<<"${configs[$i]}"
    # shellcheck disable=SC2086
    first_frame_us $command >>"$work/frame.$i"
  done
done

screen=$(xdotool getdisplaygeometry | tr ' ' x)
launch -- "$program"
wait_window "KVADRUM 2" && default_size=$(xdotool getwindowgeometry "$(xdotool search --name 'KVADRUM 2' | head -n 1)" | sed -n 's/.*Geometry: //p')
stop
echo "kvadrum2's default window here: ${default_size:-?}"
row() { printf '%-44s %9s %8s %11s %10s\n' "$@"; }
row "program (Xvfb $screen, dummy audio)" "frame ms" "RSS MB" "idle CPU %" "wake-ups/s"
for i in "${!configs[@]}"; do
  IFS='|' read -r name title command <<<"${configs[$i]}"
  # shellcheck disable=SC2086
  launch $command
  wait_window "$title" || continue
  sleep 3
  rss=$(rss_mb)
  read -r cpu wakes <<<"$(idle)"
  stop
  row "$name" "$(median_ms <"$work/frame.$i")" "$rss" "$cpu" "$wakes"
  [ "$name" = "kvadrum2, default window, title screen" ] && title_cpu=$cpu
done
# In the answer editor: Enter on the title, training area 3, confirmed; measured
# after the sound device rested.
launch KVADRUM_REPORT_FRAMES=1 -- "$program"
wait_window "KVADRUM 2"
sleep 1
keys "KVADRUM 2" Return 3 j
sleep 12
idle_from=$(date +%s%6N)
read -r editor_cpu editor_wakes <<<"$(idle)"
idle_to=$(date +%s%6N)
editor_rss=$(rss_mb)
keys "KVADRUM 2" 2 a 3 b 4 c 5 d
sleep 0.5
stop
cp "$work/err" "$work/editor"
row "kvadrum2, default window, answer editor" "-" "$editor_rss" "$editor_cpu" "$editor_wakes"

launch -- "$program"
wait_window "KVADRUM 2"
sleep 1
keys "KVADRUM 2" Return
sleep 2
rss=$(rss_mb)
read -r menu_cpu menu_wakes <<<"$(idle)"
stop
row "kvadrum2, default window, menu" "-" "$rss" "$menu_cpu" "$menu_wakes"

# The title and the menu once more, after the sound device rested: the program's
# own cost while it waits there, without the sound driver's.
launch -- "$program"
wait_window "KVADRUM 2"
sleep 12
read -r cpu wakes <<<"$(idle)"
row "  the same title after the sound rested" "-" "$(rss_mb)" "$cpu" "$wakes"
keys "KVADRUM 2" Return
sleep 12
read -r cpu wakes <<<"$(idle)"
row "  the same menu after the sound rested" "-" "$(rss_mb)" "$cpu" "$wakes"
stop

# The frames of the idle stretch: each shows the gauge moved, after the whole
# second of the clock at which it moved.
read -r gauge_frames lag_ms <<<"$(awk -v from="$idle_from" -v to="$idle_to" '
  $2 == "frame" && $3 >= from && $3 <= to { n++; lag = ($3 % 1000000) / 1000; if (lag > max) max = lag }
  END { printf "%d %.1f", n, max }' "$work/editor")"
# Each key's event to the next frame.
read -r keys_seen key_median key_max <<<"$(awk -v after="$idle_to" '
  $2 == "key" && $3 > after { pending[++k] = $3 }
  $2 == "frame" && $3 > after { while (shown < k) { shown++; printf "%.2f\n", ($3 - pending[shown]) / 1000 } }
  ' "$work/editor" | sort -n | awk '{ d[NR] = $1 }
  END { if (NR == 0) print "0 n/a n/a"; else printf "%d %.2f %.2f", NR, d[int((NR + 1) / 2)], d[NR] }')"

verdict() { awk -v v="$1" -v t="$2" 'BEGIN { if (v == "n/a" || v > t) print "MISS"; else print "PASS" }'; }
echo
echo "Targets                                         measured     target"
printf '%-44s %10s %10s  %s\n' "answer editor idle, CPU % of a core" "$editor_cpu" "0.05" "$(verdict "$editor_cpu" 0.05)"
printf '%-44s %10s %10s  %s\n' "answer editor idle, wake-ups per second" "$editor_wakes" "5" "$(verdict "$editor_wakes" 5)"
printf '%-44s %10s %10s  %s\n' "title screen idle, CPU %" "${title_cpu:-n/a}" "0.075" "$(verdict "${title_cpu:-n/a}" 0.075)"
printf '%-44s %10s %10s  %s\n' "menu idle, CPU %" "$menu_cpu" "0.175" "$(verdict "$menu_cpu" 0.175)"
printf '%-44s %10s %10s  %s\n' "gauge behind the clock, ms ($gauge_frames frames)" "$lag_ms" "250" "$(verdict "$lag_ms" 250)"
printf '%-44s %10s %10s  %s\n' "key event to its frame, median ms ($keys_seen keys)" "$key_median" "16.7" "$(verdict "$key_median" 16.7)"
printf '%-44s %10s %10s  %s\n' "key event to its frame, longest ms" "$key_max" "16.7" "$(verdict "$key_max" 16.7)"
printf '%-44s %10s %10s  %s\n' "resident memory in the answer editor, MB" "$editor_rss" "17" "$(verdict "$editor_rss" 17)"

[ -n "$older" ] || exit 0

# screens PROGRAM: "TITLE_CPU TITLE_WAKES MENU_CPU MENU_WAKES EDITOR_RSS EDITOR_CPU
# EDITOR_WAKES", each screen measured over 10 s from 2 s after its tone.
screens() {
  local title menu editor rss
  launch -- "$1" --window=1280x960
  wait_window "KVADRUM 2" || return 1
  sleep 2
  title=$(idle 10)
  keys "KVADRUM 2" Return
  sleep 1.6
  menu=$(idle 10)
  keys "KVADRUM 2" 3 j
  sleep 2.6
  rss=$(rss_mb)
  editor=$(idle 10)
  stop
  echo "$title $menu $rss $editor"
}
echo
echo "Beside the older build ($older), 1280 x 960 with the history, 3 rounds:"
for round in 1 2 3; do
  screens "$program" >>"$work/screens.now"
  screens "$older" >>"$work/screens.older"
done
figure() {
  # figure NAME COLUMN: the medians now and before and their ratio.
  local now before
  now=$(awk -v c="$2" '{ print $c }' "$work/screens.now" | sort -n | sed -n 2p)
  before=$(awk -v c="$2" '{ print $c }' "$work/screens.older" | sort -n | sed -n 2p)
  awk -v n="$1" -v a="$now" -v b="$before" \
    'BEGIN { printf "%-44s %10s %10s  %s\n", n, a, b, (b > 0 ? sprintf("%.2f x", a / b) : "-") }'
}
printf '%-44s %10s %10s  %s\n' "median of 3" "now" "older" "now / older"
figure "title from 2 s after its tone, CPU %" 1
figure "title, wake-ups per second" 2
figure "menu from 2 s after its tone, CPU %" 3
figure "menu, wake-ups per second" 4
figure "answer editor, resident memory MB" 5
figure "answer editor, CPU %" 6
figure "answer editor, wake-ups per second" 7
