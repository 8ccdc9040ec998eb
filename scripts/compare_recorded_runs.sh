#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# After the recorded runs were recorded anew: compares each run's trace with the
# one of a git revision (HEAD unless given) and reports the events that vanished
# or appeared, and whether the screenshots kept every pixel. A change that only
# stops redrawing what is already on the screen may take away redraw events of
# the tempo number (text events of a digit in white) and nothing else.
#   scripts/compare_recorded_runs.sh [REVISION]
set -u
readonly revision=${1:-HEAD}
cd "$(dirname "$0")/.." || exit 2
readonly runs=tests/fixtures/recorded_runs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for dir in "$runs"/*/; do
  name=$(basename "$dir")
  if ! git cat-file -e "$revision:$runs/$name/trace.txt.gz" 2>/dev/null; then
    printf '%-24s new: not recorded at %s\n' "$name" "$revision"
    continue
  fi
  git show "$revision:$runs/$name/trace.txt.gz" | gunzip >"$work/old" || { status=1; continue; }
  gunzip -c "$dir/trace.txt.gz" >"$work/new"
  diff "$work/old" "$work/new" | grep '^[<>]' >"$work/diff"
  added=$(grep -c '^>' "$work/diff")
  removed=$(grep -c '^<' "$work/diff")
  # A redraw of the tempo number: <ms> text <x> <y> <size> 15 "<digit>", in the
  # right-hand column (beyond 85 % of the screen's width; answers end before 90 %).
  width=$(sed -n 's/^[0-9]* graphics \([0-9]*\)x.*/\1/p' "$work/old" | sort -n | head -n 1)
  other=$(grep '^<' "$work/diff" | awk -v width="${width:-0}" '
    !($3 == "text" && $7 == 15 && $8 ~ /^"[1-6]"$/ && $4 >= 0.85 * width) { n++ }
    END { print n + 0 }')
  shots=same
  for png in "$dir"shots/*.png; do
    [ -e "$png" ] || continue
    git show "$revision:$runs/$name/shots/$(basename "$png")" >"$work/old.png" 2>/dev/null || { shots=new; continue; }
    cmp -s "$work/old.png" "$png" || shots=changed
  done
  printf '%-24s %7d lines, %6d gone (%d of them not a redraw of the tempo number), %d added, shots %s\n' \
    "$name" "$(wc -l <"$work/old")" "$removed" "$other" "$added" "$shots"
  if [ "$added" -ne 0 ] || [ "$other" -ne 0 ] || [ "$shots" != same ]; then status=1; fi
done
exit $status
