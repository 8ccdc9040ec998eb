#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Builds the Debian package of the tree as it is (its tracked and new files, no
# build folders) in a folder of its own, then checks it with lintian: no error
# and no warning may remain.
#   scripts/package-deb.sh [--no-lintian] [OUTPUT_DIR]
# OUTPUT_DIR (default build-deb/) receives the source copy kvadrum2-VERSION/ and
# the .deb, .buildinfo and .changes. DEB_BUILD_OPTIONS is passed on (nocheck
# leaves the tests out); without parallel=N in it the build uses every core.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
run_lintian=1
if [ "${1-}" = "--no-lintian" ]; then
  run_lintian=0
  shift
fi
out=${1:-$root/build-deb}

for tool in dpkg-buildpackage dh; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "package-deb: $tool is missing (scripts/setup.sh --tests installs it)" >&2
    exit 1
  fi
done

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
mkdir -p "$out"
out=$(cd "$out" && pwd)
src=$out/kvadrum2-${version%-*}
rm -rf "$src"
mkdir -p "$src"

# The files git knows of and the new ones it does not ignore; a file deleted but
# not yet committed is left out.
(cd "$root" && git ls-files -z --cached --others --exclude-standard) |
  (cd "$root" && xargs -0 sh -c 'for f; do [ -f "$f" ] && printf "%s\0" "$f"; done' sh) |
  (cd "$root" && tar --null --files-from=- -cf -) |
  tar -xf - -C "$src"

case " ${DEB_BUILD_OPTIONS-} " in
  *" parallel="*) ;;
  *) DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS-} parallel=$(nproc)" ;;
esac
export DEB_BUILD_OPTIONS

echo "package-deb: building kvadrum2 $version in $src (DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS)"
(cd "$src" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 || {
  tail -n 40 "$out/build.log" >&2
  echo "package-deb: the build failed, see $out/build.log" >&2
  exit 1
}
deb=$out/kvadrum2_${version}_${arch}.deb
echo "package-deb: $deb"

if [ "$run_lintian" -eq 1 ]; then
  lintian -EvIL +pedantic --fail-on error,warning "$out/kvadrum2_${version}_${arch}.changes"
  echo "package-deb: lintian found no error and no warning"
fi
