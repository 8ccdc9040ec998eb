#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Runs clang-tidy with the committed .clang-tidy over every C++ source of the
# tree, with the compile commands of a configured build folder (default: build).
# Prints the warnings and exits 1 when there is any.
#   scripts/tidy.sh [BUILD_DIR] [FILE...]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
[ $# -gt 0 ] && shift
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json; configure first (cmake --preset default)" >&2
  exit 2
fi
if ! command -v clang-tidy >/dev/null 2>&1; then
  echo "tidy: clang-tidy not found: install the Debian package clang-tidy" >&2
  exit 2
fi
cd "$root"
# The web build's compile commands call em++, whose target and system headers
# clang-tidy must be told.
emscripten=""
if grep -q 'Emscripten.cmake' "$build/CMakeCache.txt" 2>/dev/null; then
  emscripten="--extra-arg=--target=wasm32-unknown-emscripten \
--extra-arg=--sysroot=/usr/share/emscripten/cache/sysroot --extra-arg=-D__EMSCRIPTEN__"
fi
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
# $emscripten is split into its arguments on purpose.
# shellcheck disable=SC2086
if [ $# -gt 0 ]; then
  printf '%s\n' "$@"
else
  # Sources that are in the build: the libFuzzer entry and its driver only in a fuzz
  # build, the layer probes only where they are meant to fail.
  git ls-files '*.cpp' | grep -v -e '^tests/fuzz/' -e '^tests/layers/' |
    while read -r file; do
      # Only what this build compiles: the browser backend only in the web build.
      if grep -qF "\"file\": \"$root/$file\"" "$build/compile_commands.json"; then echo "$file"; fi
    done
fi | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" $emscripten --quiet 2>/dev/null >"$out" || true
grep -E 'warning:|error:' "$out" | sort -u || true
count="$(grep -cE 'warning:|error:' "$out" || true)"
echo "tidy: $count warnings"
[ "$count" -eq 0 ]
