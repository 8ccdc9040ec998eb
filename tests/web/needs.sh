# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# shellcheck shell=sh
# What the browser tests need; sourced, not run. Each ends the test as skipped
# (77), saying what is missing, where it is not there.
#   need_tools TOOL...  programs on the PATH
#   need_chromium       Chromium at KVADRUM_CHROMIUM or /usr/bin/chromium; sets chromium
#   need_files FILE...  files (of the npm packages)

skip_missing() {
  echo "skipped: $* (scripts/setup.sh --tests installs it)"
  exit 77
}

need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || skip_missing "$tool is not installed"
  done
}

need_chromium() {
  chromium=${KVADRUM_CHROMIUM:-/usr/bin/chromium}
  [ -x "$chromium" ] || skip_missing "no Chromium at $chromium"
}

need_files() {
  for file in "$@"; do
    [ -f "$file" ] || skip_missing "$file is missing"
  done
}
