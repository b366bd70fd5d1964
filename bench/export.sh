#!/usr/bin/env bash
# Exporting a full page (62 lines of Persian) to PDF with `ravinta-cli export` (the whole export:
# reading, wrapping, reshaping, visual order, the SVG document, rendering, writing) beside
# `rsvg-convert -f pdf` on the same SVG document, both drawing with the Vazir faces. Prints the
# median wall and CPU times of RUNS runs of each (default 21) and their ratios; the target is at
# most 1.2. Both are whole processes: start-up and font set-up count on both sides.
# Usage: bench/export.sh [path/to/ravinta-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-${BUILD_DIR:-build}/bin/ravinta-cli}
runs=${RUNS:-21}
command -v rsvg-convert >/dev/null || apt-get install -y -qq librsvg2-bin >/dev/null
[ -x /usr/bin/time ] || apt-get install -y -qq time >/dev/null
[ -x "$cli" ] || { echo "export.sh: $cli not found; build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 62 lines, each under 100 characters so that none is wrapped: the page is full.
line='زبان فارسی با خط عربی نوشته می‌شود و حروف آن بسته به جایشان در واژه شکل‌های گوناگون دارند'
for i in $(seq 1 62); do printf '%s %d\n' "$line" "$i"; done | head -c -1 >"$work/page.txt"
"$cli" export --format source -o "$work/page.svg" "$work/page.txt"

# rsvg-convert finds fonts through fontconfig: give it the system's fonts and the two Vazir faces.
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$PWD/third_party/vazir</dir>
  <cachedir>$work/fc-cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE=$work/fonts.conf

# One run of the command: wall-clock and CPU (user + system) time, in milliseconds.
time_once() {
  local t0 t1
  t0=$(date +%s%N)
  /usr/bin/time -f '%U %S' -o "$work/cpu" "$@" >/dev/null
  t1=$(date +%s%N)
  awk -v w="$(( (t1 - t0) / 1000 ))" '{ printf "%.1f %.0f\n", w / 1000, ($1 + $2) * 1000 }' "$work/cpu"
}

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# One warm-up of each (font caches), then alternate so that both see the same machine load.
time_once "$cli" export --format pdf -o "$work/a.pdf" "$work/page.txt" >/dev/null
time_once rsvg-convert -f pdf -o "$work/b.pdf" "$work/page.svg" >/dev/null
: >"$work/cli"
: >"$work/rsvg"
for _ in $(seq 1 "$runs"); do
  time_once "$cli" export --format pdf -o "$work/a.pdf" "$work/page.txt" >>"$work/cli"
  time_once rsvg-convert -f pdf -o "$work/b.pdf" "$work/page.svg" >>"$work/rsvg"
done

cli_wall=$(cut -d' ' -f1 "$work/cli" | median)
cli_cpu=$(cut -d' ' -f2 "$work/cli" | median)
rsvg_wall=$(cut -d' ' -f1 "$work/rsvg" | median)
rsvg_cpu=$(cut -d' ' -f2 "$work/rsvg" | median)
awk -v cw="$cli_wall" -v cc="$cli_cpu" -v rw="$rsvg_wall" -v rc="$rsvg_cpu" -v n="$runs" 'BEGIN {
  printf "export of a full page (62 lines) to PDF, medians of %d runs (CPU = user + system)\n", n
  printf "  %-34s %8s %8s\n", "", "wall ms", "CPU ms"
  printf "  %-34s %8.1f %8.0f\n", "ravinta-cli export --format pdf", cw, cc
  printf "  %-34s %8.1f %8.0f\n", "rsvg-convert -f pdf (same SVG)", rw, rc
  printf "  %-34s %8.2f %8.2f   (target <= 1.20)\n", "ratio", cw / rw, cc / rc
}'
