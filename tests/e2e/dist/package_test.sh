#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# The Debian package, as scripts/package-deb.sh builds it: built twice in two
# folders of different names it gives the same .deb, byte for byte; lintian
# finds no error and no warning; unpacked, the program starts and prints a
# worksheet through its print module. The builds leave the tests out
# (nocheck): the suite runs beside this test.
#   package_test.sh SOURCE_DIR WORK_DIR
set -eu
source_dir=$1
work=$2
for tool in dpkg-buildpackage dh lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is missing (scripts/setup.sh --tests installs it)"
    exit 77
  fi
done
rm -rf "$work"
mkdir -p "$work"
export DEB_BUILD_OPTIONS="nocheck parallel=${KVADRUM_PACKAGE_JOBS:-6}"

"$source_dir/scripts/package-deb.sh" "$work/first"
"$source_dir/scripts/package-deb.sh" --no-lintian "$work/second-build"

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
name=kvadrum2_${version}_${arch}.deb
if ! cmp "$work/first/$name" "$work/second-build/$name"; then
  for build in first second-build; do
    dpkg-deb -c "$work/$build/$name" >"$work/$build.contents"
    (mkdir -p "$work/$build.unpacked" && cd "$work/$build.unpacked" && dpkg-deb -x "$work/$build/$name" . &&
      find . -type f -exec sha256sum {} + | sort -k2) >"$work/$build.sums"
  done
  diff "$work/first.contents" "$work/second-build.contents" >&2 || true
  diff "$work/first.sums" "$work/second-build.sums" >&2 || true
  echo "FAIL: the two builds differ" >&2
  exit 1
fi
echo "reproducible: $name ($(wc -c <"$work/first/$name") bytes) twice alike"

unpacked=$work/unpacked
dpkg-deb -x "$work/first/$name" "$unpacked"
"$unpacked/usr/bin/kvadrum2" --version | head -1
"$unpacked/usr/bin/kvadrum2" --worksheet=3 --seed=7 --output="$work/blatt.pdf"
head -c 5 "$work/blatt.pdf" | grep -q "^%PDF-" || { echo "FAIL: no worksheet PDF" >&2; exit 1; }
echo "unpacked: the program starts and prints a worksheet"
rm -rf "$work"
