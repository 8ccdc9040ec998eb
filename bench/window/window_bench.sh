#!/bin/bash
# The window's cost on this machine, measured on Xvfb side by side with a minimal
# SDL2 window in the same run:
#   - time from start to the first presented frame (median of several starts),
#   - resident memory 3 s after start,
#   - CPU per cent of one core over 20 s while the program waits for a key
#     (kvadrum2 in the answer editor, which polls the keyboard, and in the menu,
#     which blocks in a key read).
# The minimal window runs with SDL's default window surface (which puts a GPU
# texture and so an OpenGL stack behind it) and with the plain software surface
# that kvadrum2 uses, at 640 x 480 and at 1280 x 960; kvadrum2 at 640 x 480, at
# 1280 x 960, at its default size and in full screen. KVADRUM_XVFB_SCREEN sets
# the virtual screen (default 1280x1024x24). The sound
# device (SDL's dummy driver) is closed after 10 s of silence, so the idle
# figures hold it open for part of their time.
#   window_bench.sh KVADRUM2 MINIMAL_SDL_WINDOW [IDLE_SECONDS]
set -u
readonly program=$1
readonly minimal=$2
readonly idle_seconds=${3:-20}
readonly starts=9
readonly ticks=$(getconf CLK_TCK)

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing" >&2; exit 1; }
done

# shellcheck source=../../tests/window/xvfb.sh
. "$(dirname "$0")/../../tests/window/xvfb.sh"
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || { echo "window_bench: no usable X server" >&2; x_report "$work" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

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

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

# idle_cpu: per cent of one core the running program uses over idle_seconds.
idle_cpu() {
  local before after
  before=$(cpu_ticks)
  sleep "$idle_seconds"
  after=$(cpu_ticks)
  awk -v t=$(( after - before )) -v hz="$ticks" -v s="$idle_seconds" \
    'BEGIN { printf "%.2f", 100 * t / hz / s }'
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
printf '%-44s %10s %10s %12s\n' "program (Xvfb $screen, dummy audio)" "frame ms" "RSS MB" "idle CPU %"
for i in "${!configs[@]}"; do
  IFS='|' read -r name title command <<<"${configs[$i]}"
  # shellcheck disable=SC2086
  launch $command
  wait_window "$title" || continue
  sleep 3
  rss=$(rss_mb)
  cpu=$(idle_cpu)
  stop
  printf '%-44s %10s %10s %12s\n' "$name" "$(median_ms <"$work/frame.$i")" "$rss" "$cpu"
done
# In the answer editor: Enter on the title, training area 3, confirmed.
frame="-"
launch -- "$program"
wait_window "KVADRUM 2"
sleep 1
keys "KVADRUM 2" Return 3 j
sleep 2
rss=$(rss_mb)
cpu=$(idle_cpu)
stop
printf '%-44s %10s %10s %12s\n' "kvadrum2, default window, answer editor" "$frame" "$rss" "$cpu"

launch -- "$program"
wait_window "KVADRUM 2"
sleep 1
keys "KVADRUM 2" Return
sleep 2
rss=$(rss_mb)
cpu=$(idle_cpu)
stop
printf '%-44s %10s %10s %12s\n' "kvadrum2, default window, menu" "$frame" "$rss" "$cpu"
