#!/bin/sh
# Installs what building and testing KVADRUM 2 needs on Debian 12. Safe to run
# again: it installs only what is missing and says what it installs.
set -eu

PACKAGES="cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev zlib1g-dev hershey-fonts-data unifont \
libgtest-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick clang clang-tidy clang-format"

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

if [ -z "$missing" ]; then
  echo "setup: all packages present"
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
echo "setup: done"
