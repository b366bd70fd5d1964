#!/usr/bin/env bash
# Apply All on Persian text through `ravinta-cli fix applyAll FILE`, side by side with Virastar
# (npm virastar@0.22.1, `new Virastar().cleanup(text)` under node) on the same text, at 1 MB and
# 10 MB. Prints the median wall-clock and CPU (user + system) seconds of RUNS runs of each whole
# process (start, read, clean, write), the ratio of the two tools, and the growth from 1 MB to
# 10 MB. Budget: ravinta at most a tenth of Virastar's time; growth close to linear (about 10x).
# Usage: bench/applyall.sh [path/to/ravinta-cli]     (RUNS=5 by default; SIZES="1 10" in MB)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-${BUILD_DIR:-build}/bin/ravinta-cli}
runs=${RUNS:-5}
sizes=${SIZES:-"1 10"}
peers=bench/.peers
work=bench/.work/applyall
[ -x "$cli" ] || { echo "no $cli: build first (scripts/build)" >&2; exit 1; }
[ -x /usr/bin/time ] || apt-get install -y -qq time >/dev/null
command -v node >/dev/null || apt-get install -y -qq nodejs >/dev/null
if [ ! -f "$peers/node_modules/virastar/package.json" ]; then
  command -v npm >/dev/null || apt-get install -y -qq npm >/dev/null
  mkdir -p "$peers"
  npm install --silent --no-audit --no-fund --prefix "$peers" virastar@0.22.1 >/dev/null
fi
mkdir -p "$work"

# The text: the Persian fixtures one after the other (clean text beside text with Arabic letter
# forms, ASCII digits, straight quotes, detached prefixes and plural suffixes), repeated to size.
fixtures=()
for f in bench/fixtures/persian.txt bench/fixtures/persian-fixes.txt; do
  [ -f "$f" ] && fixtures+=("$f")
done
cat "${fixtures[@]}" > "$work/unit.txt"

cat > "$work/virastar.js" <<'JS'
const fs = require('fs');
const Virastar = require(process.argv[2]);
const text = fs.readFileSync(process.argv[3], 'utf8');
process.stdout.write(new Virastar().cleanup(text));
JS

# Prints "wall cpu" seconds of one run of the command, its output thrown away.
measure() {
  /usr/bin/time -f '%e %U %S' -o "$work/time.txt" "$@" > /dev/null
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$work/time.txt"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A wall cpu
# Start-up alone (an empty text), so that the growth can be read without it.
: > "$work/empty.txt"
: > "$work/runs.txt"
for _ in $(seq "$runs"); do
  measure "$cli" fix applyAll "$work/empty.txt" >> "$work/runs.txt"
done
wall[ravinta,0]=$(cut -d' ' -f1 "$work/runs.txt" | median)
cpu[ravinta,0]=$(cut -d' ' -f2 "$work/runs.txt" | median)
printf '%-8s %3s MB  wall %8.3f s  cpu %8.3f s  (start-up: empty text)\n' ravinta 0 \
  "${wall[ravinta,0]}" "${cpu[ravinta,0]}"
for mb in $sizes; do
  input="$work/input-${mb}mb.txt"
  python3 - "$work/unit.txt" "$input" "$mb" <<'PY'
import sys
unit = open(sys.argv[1], 'rb').read()
size = int(sys.argv[3]) * 1000 * 1000
data = unit * (size // len(unit) + 1)
cut = data[:size].rfind(b'\n') + 1   # whole lines only
open(sys.argv[2], 'wb').write(data[:cut])
PY
  for tool in ravinta virastar; do
    : > "$work/runs.txt"
    for _ in $(seq "$runs"); do
      if [ $tool = ravinta ]; then
        measure "$cli" fix applyAll "$input" >> "$work/runs.txt"
      else
        measure node "$work/virastar.js" "$PWD/$peers/node_modules/virastar" "$input" >> "$work/runs.txt"
      fi
    done
    wall[$tool,$mb]=$(cut -d' ' -f1 "$work/runs.txt" | median)
    cpu[$tool,$mb]=$(cut -d' ' -f2 "$work/runs.txt" | median)
    printf '%-8s %3s MB  wall %8.3f s  cpu %8.3f s  (median of %s)\n' \
      "$tool" "$mb" "${wall[$tool,$mb]}" "${cpu[$tool,$mb]}" "$runs"
  done
  awk -v rw="${wall[ravinta,$mb]}" -v vw="${wall[virastar,$mb]}" \
      -v rc="${cpu[ravinta,$mb]}" -v vc="${cpu[virastar,$mb]}" -v mb="$mb" \
      'BEGIN { printf "ratio    %3s MB  wall %8.3f    cpu %8.3f    (ravinta / virastar; budget 0.100)\n",
               mb, rw / vw, rc / vc }'
done
set -- $sizes
if [ $# -ge 2 ]; then
  awk -v a="${wall[ravinta,$1]}" -v b="${wall[ravinta,$2]}" -v ca="${cpu[ravinta,$1]}" \
      -v cb="${cpu[ravinta,$2]}" -v z="${wall[ravinta,0]}" -v cz="${cpu[ravinta,0]}" \
      -v s1="$1" -v s2="$2" \
      'BEGIN { printf "growth   ravinta %s MB -> %s MB: wall x%.1f, cpu x%.1f; less start-up: wall x%.1f, cpu x%.1f (text x%.0f)\n",
               s1, s2, b / a, cb / ca, (b - z) / (a - z), (cb - cz) / (ca - cz), s2 / s1 }'
fi
