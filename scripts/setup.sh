#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Installs what building KVADRUM 2 needs on Debian 12, and with --tests also what
# its tests need. Safe to run again: it installs only what is missing and says
# what it installs.
#   scripts/setup.sh [--tests]
set -eu

# Building and running the program.
PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libx11-dev libpng-dev zlib1g-dev \
hershey-fonts-data unifont libsqlite3-dev libcairo2-dev libpango1.0-dev libfontconfig-dev \
fonts-dejavu-core libicu-dev libxlsxwriter-dev"
# The test suite, the benchmarks, the checks of the sources and the Debian package.
TEST_PACKAGES="libgtest-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils imagemagick clang \
clang-tidy clang-format appstream python3 python3-openpyxl poppler-utils emscripten chromium \
nodejs debhelper dpkg-dev lintian"

with_tests=no
case "${1-}" in
  "") ;;
  --tests)
    with_tests=yes
    PACKAGES="$PACKAGES $TEST_PACKAGES"
    # Debian's nodejs comes without npm; a Node.js that brings its own keeps it.
    command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
    ;;
  *)
    echo "usage: scripts/setup.sh [--tests]" >&2
    exit 2
    ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)

# The report's accessibility check (axe-core), from npm as the lock file pins it.
install_node_tools() {
  [ "$with_tests" = yes ] || return 0
  if [ ! -f "$root/tests/report/node_modules/axe-core/axe.min.js" ]; then
    echo "setup: installing axe-core (npm ci in tests/report)"
    npm ci --prefix "$root/tests/report" --no-audit --no-fund >/dev/null
  fi
}

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

if [ -z "$missing" ]; then
  echo "setup: all packages present"
  install_node_tools
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "setup: missing packages:$missing" >&2
  echo "setup: run this script as root or install sudo" >&2
  exit 1
fi

echo "setup: installing$missing"
log="${TMPDIR:-/tmp}/kvadrum2-setup.log"
# shellcheck disable=SC2086
if ! { $SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing; } >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "setup: apt-get failed, see $log" >&2
  exit 1
fi
install_node_tools
echo "setup: done"
