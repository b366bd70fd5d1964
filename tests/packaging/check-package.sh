#!/bin/sh
# The Debian package as a packager checks it: builds it (scripts/package, into build-package),
# checks it with check-deb.sh (lintian, the programs and their manual pages from the unpacked
# package), then builds it again from nothing in a second folder and compares: one commit must
# give the same bytes. Run by scripts/test in CI, or with scripts/test --package.
set -eu
cd "$(dirname "$0")/../.."
first=build-package
# The second build stands outside the source tree, at another depth: no path of the build folder
# may reach the package.
outside=$(mktemp -d)
second=$outside/elsewhere/package-again

BUILD_DIR=$first ./scripts/package
deb=$(ls "$first"/velmora-ravinta_*.deb)
sh tests/packaging/check-deb.sh "$deb" || exit 1

echo "building the package again in $second, from nothing"
rm -rf "$second"
BUILD_DIR=$second CCACHE_DISABLE=1 ./scripts/package
again=$(ls "$second"/velmora-ravinta_*.deb)
sha256sum "$deb" "$again"
if ! cmp -s "$deb" "$again"; then
  echo "FAIL: two builds of one commit gave different packages; files that differ:" >&2
  work=$(mktemp -d)
  dpkg-deb -R "$deb" "$work/one" && dpkg-deb -R "$again" "$work/two"
  diff -r --brief "$work/one" "$work/two" >&2
  dpkg-deb -c "$deb" >"$work/one.list" && dpkg-deb -c "$again" >"$work/two.list"
  diff "$work/one.list" "$work/two.list" >&2
  rm -rf "$work"
  exit 1
fi
rm -rf "$outside"
echo "the package builds reproducibly"
