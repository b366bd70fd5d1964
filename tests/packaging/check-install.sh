#!/bin/sh
# Installs a build into a temporary prefix with `cmake --install` and checks what lands there:
# both programs (and that they run from the prefix, not from the build tree), the menu entry, the
# icon at every size, the metainfo, and that the three agree with one another.
# Usage: check-install.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
id=studio.velmora.Ravinta

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install into $prefix failed"
    exit 1
fi

# Every file in its place.
for f in bin/ravinta bin/ravinta-cli; do
    [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
done
for f in share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/doc/velmora-ravinta/copyright share/doc/velmora-ravinta/Vazir-LICENSE; do
    [ -s "$prefix/$f" ] || fail "$f is missing or empty"
done

# A PNG's width and height stand in its IHDR chunk, bytes 16 to 23, big-endian.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
for size in 16 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -s "$png" ]; then
        fail "the ${size}x${size} icon is missing"
    elif [ "$(od -An -c -j1 -N3 "$png" | tr -d ' ')" != PNG ]; then
        fail "the ${size}x${size} icon is not a PNG"
    elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
        fail "the ${size}x${size} icon measures $(png_size "$png")"
    fi
done

# The menu entry names the installed icon and program; the metainfo launches the menu entry.
desktop=$prefix/share/applications/$id.desktop
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the menu entry's Icon is not $id"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "the menu entry runs '$exec_line', which is not installed"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not launch $id.desktop"
# AppStream's own check of the installed tree: metainfo, menu entry and icon together.
appstreamcli validate-tree --no-net "$prefix" >"$work/tree.log" 2>&1 ||
    { cat "$work/tree.log" >&2; fail "appstreamcli validate-tree rejects the installed tree"; }

# The installed programs must not reach back into the build tree.
for f in bin/ravinta bin/ravinta-cli; do
    if readelf -d "$prefix/$f" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
        fail "$f still carries a library path into the build tree"
    fi
done

# The installed tool works and gives what the built one gives.
sample=$(printf '\331\201\330\247\330\261\330\263\333\214 \333\261\333\262\333\263')
got=$(printf '%s' "$sample" | "$prefix/bin/ravinta-cli" convert --mode unicode)
want=$(printf '%s' "$sample" | "$build/bin/ravinta-cli" convert --mode unicode)
[ -n "$got" ] && [ "$got" = "$want" ] || fail "the installed ravinta-cli converts to '$got', the built one to '$want'"
"$prefix/bin/ravinta-cli" --version >/dev/null 2>&1 || fail "the installed ravinta-cli --version fails"

# The installed editor starts and keeps running until it is stopped (timeout's status 124).
mkdir -p "$work/config"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config timeout 10 "$prefix/bin/ravinta" >"$work/editor.log" 2>&1
code=$?
[ "$code" -eq 124 ] || { cat "$work/editor.log" >&2; fail "the installed editor ended by itself (status $code) instead of running"; }

[ "$status" -eq 0 ] && echo "installed layout in a temporary prefix: all checks passed"
exit "$status"
