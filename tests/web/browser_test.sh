#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# The trainer's page in headless Chromium: builds the page (scripts/build-web.sh),
# then plays a session in the browser (SESSION, browser_session.mjs unless
# given). Skipped (77) where Emscripten, Chromium or Node.js is missing.
#   browser_test.sh SOURCE_DIR KVADRUM2 OUTPUT_DIR [SESSION]
set -eu
src=$1
kvadrum2=$2
out=$3
session=${4:-browser_session.mjs}
# shellcheck source=needs.sh
. "$src/tests/web/needs.sh"
need_tools emcc node
need_chromium
"$src/scripts/build-web.sh"
exec node "$src/tests/web/$session" --page="$src/build-web/web/kvadrum2.html" \
  --kvadrum2="$kvadrum2" --chromium="$chromium" --out="$out"
