#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Install into an empty prefix, run the installed program (its version, a
# worksheet PDF through the installed print module, a workbook through the
# report module), then uninstall: every file
# and every folder the install made is gone; a file someone else put into one of
# those folders before stays, with its folders.
#   install_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/kvadrum2-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

mkdir -p "$prefix/share/applications"
echo "[Desktop Entry]" >"$prefix/share/applications/other.desktop"

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
for file in bin/kvadrum2 share/icons/hicolor/scalable/apps/kvadrum2.svg \
  share/icons/hicolor/48x48/apps/kvadrum2.png share/man/man6/kvadrum2.6 \
  share/applications/kvadrum2.desktop share/metainfo/io.github.kvadrum2.metainfo.xml; do
  [ -f "$prefix/$file" ] || { echo "FAIL: not installed: $file" >&2; exit 1; }
done
for module in kvadrum2-print.so kvadrum2-report.so; do
  if [ -z "$(find "$prefix" -name "$module")" ]; then
    echo "FAIL: the module $module is not installed" >&2
    exit 1
  fi
done

"$prefix/bin/kvadrum2" --version | head -1 | grep -q "^kvadrum2 (KVADRUM 2) " ||
  { echo "FAIL: the installed program does not start" >&2; exit 1; }
"$prefix/bin/kvadrum2" --worksheet=5 --seed=1234 --output="$work/blatt.pdf"
head -c 5 "$work/blatt.pdf" | grep -q "^%PDF-" ||
  { echo "FAIL: the installed program prints no PDF" >&2; exit 1; }
XDG_DATA_HOME="$work/data" "$prefix/bin/kvadrum2" --export="$work/zeilen.xlsx" >/dev/null 2>&1
head -c 2 "$work/zeilen.xlsx" | grep -q "^PK" ||
  { echo "FAIL: the installed program writes no workbook" >&2; exit 1; }

cmake --build "$build" --target uninstall >"$work/uninstall.log"
left=$(cd "$work" && find prefix | sort | tr '\n' ' ')
expected="prefix prefix/share prefix/share/applications prefix/share/applications/other.desktop "
if [ "$left" != "$expected" ]; then
  echo "FAIL: after uninstall: $left" >&2
  echo "expected: $expected" >&2
  exit 1
fi
echo "installed, ran and uninstalled: nothing left but the file that was there before"
