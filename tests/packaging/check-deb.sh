#!/bin/sh
# Checks a Debian package made by scripts/package without installing it: lintian (no error, no
# warning), then unpacks it into a temporary root (dpkg -x), runs ravinta-cli and the answers of
# both programs to --help and --version from there, reads both manual pages, tries the bash
# completion, starts the editor from there under Xvfb, and checks that every shared object the
# running editor has loaded (Qt plugins included) belongs to a Debian package that the package's
# Depends pull in. Leaves a screenshot of the started editor at SHOT (default: the .deb's name
# with .png).
# Usage: check-deb.sh FILE.deb [SHOT]   (needs lintian, man, xvfb-run, imagemagick's import, apt-cache)
set -u
deb=$(readlink -f "$1")
shot=${2:-${deb%.deb}.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# Lintian, as a Debian maintainer reads it. Informational and pedantic tags are shown, not counted.
lintian --display-info --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" >"$work/lintian.tags"
if [ -s "$work/lintian.tags" ]; then cat "$work/lintian.tags"; else echo "lintian: no tags"; fi
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings (status $lintian_status)"

dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x $deb" >&2; exit 1; }
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"

# Both programs answer --help and --version on standard output, without a display, and each has
# a manual page that man reads.
for program in ravinta ravinta-cli; do
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/usr/bin/$program" --version) ||
        fail "$program --version fails"
    [ "$version" = "$program $(dpkg-deb -f "$deb" Version)" ] ||
        fail "$program --version says '$version'"
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/usr/bin/$program" --help |
        grep -q -- '--version' || fail "$program --help does not list --version"
    page=$root/usr/share/man/man1/$program.1.gz
    MANWIDTH=80 man -l "$page" 2>"$work/man.err" | grep -q "^NAME" ||
        fail "man cannot read $program's manual page: $(cat "$work/man.err")"
done
# The bash completion in the package completes the tool's commands and a command's options.
completion=$root/usr/share/bash-completion/completions/ravinta-cli
words=$(PATH=$root/usr/bin:$PATH bash -c '. "$1" || exit 1
    COMP_WORDS=(ravinta-cli co); COMP_CWORD=1; _ravinta_cli; printf "%s " "${COMPREPLY[@]}"
    COMP_WORDS=(ravinta-cli convert --mo); COMP_CWORD=2; _ravinta_cli; printf "%s" "${COMPREPLY[@]}"' \
    sh "$completion")
[ "$words" = "convert --mode" ] || fail "the bash completion gives '$words' for 'co' and 'convert --mo'"
# The ornate parentheses keys need Amiri (through font fallback).
dpkg-deb -f "$deb" Recommends | grep -qw fonts-hosny-amiri ||
    fail "the package does not recommend fonts-hosny-amiri"

# The tool runs from the unpacked root.
out=$(printf '\331\201\330\247\330\261\330\263\333\214' | "$root/usr/bin/ravinta-cli" reshape) &&
    [ -n "$out" ] || fail "ravinta-cli from the unpacked package does not reshape"

# The editor starts from the unpacked root and keeps running; record what it has loaded.
cat >"$work/run.sh" <<EOF
#!/bin/sh
XDG_CONFIG_HOME=$work/config "$root/usr/bin/ravinta" >"$work/editor.log" 2>&1 &
pid=\$!
sleep 10
if kill -0 \$pid 2>/dev/null; then
    grep -o '/[^ ]*\.so[^ ]*' /proc/\$pid/maps | sort -u >"$work/maps"
    import -window root "$shot"
    kill \$pid
else
    echo "the editor ended by itself" >"$work/ended"
fi
EOF
mkdir -p "$work/config"
xvfb-run -a -s '-screen 0 1280x900x24' sh "$work/run.sh"
if [ -e "$work/ended" ] || [ ! -s "$work/maps" ]; then
    cat "$work/editor.log" >&2
    fail "the editor from the unpacked package did not keep running"
    exit 1
fi
echo "editor started; screenshot: $shot"

# Every loaded shared object must come from the package closure of Depends. Merged /usr: dpkg
# may know a library by its /lib path.
deps=$(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/|[^,]*//g; s/,/ /g')
# shellcheck disable=SC2086
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances $deps 2>/dev/null | grep -v '^[ <]' | sed 's/:.*//' | sort -u >"$work/closure"
while read -r lib; do
    case $lib in "$root"/*) continue ;; esac # the package's own files
    real=$(readlink -f "$lib")
    owner=$(dpkg -S "$real" 2>/dev/null || dpkg -S "$lib" 2>/dev/null ||
        dpkg -S "/lib/${real#/usr/lib/}" 2>/dev/null)
    owner=${owner%%:*}
    if [ -z "$owner" ]; then
        fail "$lib is loaded but belongs to no Debian package"
    elif ! grep -qx "$owner" "$work/closure"; then
        # Qt opens some libraries only if they are there (libXcursor for cursor themes).
        case $owner in
        libxcursor1) echo "note: $lib ($owner) is optional for Qt and not declared" ;;
        *) fail "$lib comes from $owner, which the package's Depends do not pull in" ;;
        esac
    fi
done <"$work/maps"
echo "loaded shared objects: $(wc -l <"$work/maps"), dependency closure: $(wc -l <"$work/closure") packages"

[ "$status" -eq 0 ] && echo "the unpacked package runs and declares what it loads"
exit "$status"
