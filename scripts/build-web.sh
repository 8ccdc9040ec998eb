#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Builds the trainer as one web page, build-web/web/kvadrum2.html, with Debian's
# Emscripten (installed by setup.sh when it is missing). Nothing is downloaded
# at build time. It also packs build-web/web/kvadrum2-scorm12.zip, the page as a
# SCORM 1.2 package for a learning platform (Moodle: "SCORM-Paket", ILIAS:
# "Lernmodul SCORM"; README, "In a learning platform").
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v emcc >/dev/null 2>&1; then
  "$root/scripts/setup.sh" --tests
fi
cd "$root"
# One build of the page at a time (the test suites of two build folders may run at once).
mkdir -p build-web
exec 9>build-web/.build-lock
flock 9
log="${TMPDIR:-/tmp}/kvadrum2-web-configure.log"
if ! cmake --preset web >"$log" 2>&1; then
  cat "$log" >&2
  echo "build-web: configuring the web preset failed" >&2
  exit 1
fi
cmake --build --preset web -j"${KVADRUM_WEB_JOBS:-2}"
echo "build-web: $root/build-web/web/kvadrum2.html"
echo "build-web: $root/build-web/web/kvadrum2-scorm12.zip"
