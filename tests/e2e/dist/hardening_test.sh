#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# The executable and the print module are built hardened as Debian builds its
# packages: full RELRO (read-only relocations, bound at start), stack protector,
# a position-independent executable and, where the build is optimised, the
# checked functions of _FORTIFY_SOURCE.
#   hardening_test.sh BUILD_TYPE EXECUTABLE MODULE
set -u
build_type=$1
executable=$2
module=$3
failures=0

fail() {
  echo "FAIL: $1" >&2
  failures=$((failures + 1))
}

for file in "$executable" "$module"; do
  name=$(basename "$file")
  headers=$(readelf -lW "$file") || { fail "$name: readelf cannot read it"; continue; }
  dynamic=$(readelf -dW "$file")
  symbols=$(readelf -sW --dyn-syms "$file")
  echo "$headers" | grep -q "GNU_RELRO" || fail "$name: no RELRO segment"
  echo "$dynamic" | grep -Eq "\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW" || fail "$name: not bound at start (-z now)"
  echo "$symbols" | grep -q "__stack_chk_fail" || fail "$name: no stack protector"
done

readelf -hW "$executable" | grep -Eq "Type:[[:space:]]+DYN" || fail "$(basename "$executable"): not position-independent"
readelf -dW "$executable" | grep -Eq "\(FLAGS_1\).*PIE" || fail "$(basename "$executable"): no PIE flag"
if [ "$build_type" != "Debug" ]; then
  readelf -sW --dyn-syms "$executable" | grep -Eq "__[a-z_]+_chk@" ||
    fail "$(basename "$executable"): no checked functions (_FORTIFY_SOURCE)"
fi

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "hardened: $(basename "$executable") $(basename "$module") ($build_type)"
