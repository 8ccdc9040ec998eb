#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# The reports of four sample histories in headless Chromium, checked by axe-core.
#   accessibility_test.sh SOURCE_DIR KVADRUM2 SAMPLES OUTPUT_DIR
set -eu
src=$1
kvadrum2=$2
samples=$3
out=$4
# shellcheck source=../../web/needs.sh
. "$src/tests/web/needs.sh"
need_tools node
need_chromium
axe="$(npm root -g 2>/dev/null)/axe-core/axe.min.js"
need_files "$axe"
mkdir -p "$out"
"$samples" "$out"
exec node "$src/tests/e2e/report/report_accessibility.mjs" --kvadrum2="$kvadrum2" \
  --chromium="$chromium" --axe="$axe" --out="$out"
