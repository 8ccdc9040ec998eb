#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Builds the browser page and measures its start-up and rest in headless Chromium,
# beside an empty page and, when given, an older build of the page.
#   bench/web/page_bench.sh [RUNS] [OLDER_PAGE]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/build-web.sh" >/dev/null
exec node "$root/bench/web/page_bench.mjs" "$root/build-web/web/kvadrum2.html" "${1:-10}" \
  /usr/bin/chromium ${2:+"$2"}
