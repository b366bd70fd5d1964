#!/usr/bin/env bash
# Converter throughput: `ravinta-cli convert` (Unicode Mode and Compatibility Mode) against GNU
# FriBidi's command-line tool shaping and reordering the same file (`fribidi --nopad --nobreak`).
# The input is the Persian sentences of bench/fixtures/persian.txt repeated to 1 MB and 10 MB.
# Runs are interleaved (each round runs every command once) so that they share the machine's load;
# prints the median wall-clock and CPU (user + system) time of each, the ratios to FriBidi and the
# growth from 1 MB to 10 MB. On a busy machine the CPU times are the steadier figures.
# Budget: Unicode Mode <= 0.5 x FriBidi, Compatibility Mode <= 0.6 x, cost linear in the text
# (the fixed start-up of ravinta-cli, printed last, weighs on the 1 MB figures).
#
#   bench/convert.sh [ROUNDS]        (default 7; BUILD_DIR selects the build, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
cli=${BUILD_DIR:-build}/bin/ravinta-cli
if [ ! -x "$cli" ]; then
  echo "convert.sh: $cli is missing: build first (scripts/build)" >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "convert.sh: GNU time is missing: apt-get install time" >&2
  exit 1
fi
if ! command -v fribidi >/dev/null; then
  echo "convert.sh: fribidi is missing: apt-get install libfribidi-bin" >&2
  exit 1
fi

work=bench/.work
mkdir -p "$work"
make_input() { # SIZE_IN_BYTES FILE: whole copies of the fixture, at least SIZE bytes
  local size=$1 file=$2
  : >"$file"
  while [ "$(stat -c %s "$file")" -lt "$size" ]; do
    cat bench/fixtures/persian.txt bench/fixtures/persian.txt bench/fixtures/persian.txt \
      bench/fixtures/persian.txt >>"$file"
  done
}
make_input $((1024 * 1024)) "$work/persian-1mb.txt"
make_input $((10 * 1024 * 1024)) "$work/persian-10mb.txt"

# "WALL CPU" seconds of one run of "$@" (CPU = user + system), output discarded.
seconds() {
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >/dev/null
  awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$work/time"
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

declare -A wall cpu
for size in 1mb 10mb; do
  file=$work/persian-$size.txt
  for ((r = 0; r < rounds; r++)); do
    for name in unicode compat fribidi; do
      case $name in
        unicode) read -r w c < <(seconds "$cli" convert --mode unicode "$file") ;;
        compat) read -r w c < <(seconds "$cli" convert --mode compat "$file") ;;
        fribidi) read -r w c < <(seconds sh -c "exec fribidi --nopad --nobreak < '$file'") ;;
      esac
      wall[$name-$size]+="$w "
      cpu[$name-$size]+="$c "
    done
  done
done

mw() { tr ' ' '\n' <<<"${wall[$1]}" | grep . | median; }
mc() { tr ' ' '\n' <<<"${cpu[$1]}" | grep . | median; }
ratio() { echo "scale=3; $1 / $2" | bc; }
printf '%-12s %12s %12s %12s %12s\n' "median of $rounds" "wall 1 MB" "wall 10 MB" "cpu 1 MB" "cpu 10 MB"
for name in unicode compat fribidi; do
  printf '%-12s %12s %12s %12s %12s\n' "$name" "$(mw "$name-1mb")" "$(mw "$name-10mb")" \
    "$(mc "$name-1mb")" "$(mc "$name-10mb")"
done
echo
for name in unicode compat; do
  budget=0.5
  [ $name = compat ] && budget=0.6
  echo "$name, 10 MB, ratio to fribidi: wall $(ratio "$(mw $name-10mb)" "$(mw fribidi-10mb)")," \
    "cpu $(ratio "$(mc $name-10mb)" "$(mc fribidi-10mb)") (budget $budget);" \
    "growth 1 MB -> 10 MB: wall $(ratio "$(mw $name-10mb)" "$(mw $name-1mb)") x," \
    "cpu $(ratio "$(mc $name-10mb)" "$(mc $name-1mb)") x"
done
echo "fribidi growth 1 MB -> 10 MB: wall $(ratio "$(mw fribidi-10mb)" "$(mw fribidi-1mb)") x," \
  "cpu $(ratio "$(mc fribidi-10mb)" "$(mc fribidi-1mb)") x"
echo "ravinta-cli start-up alone (--version), cpu: $(seconds "$cli" --version | cut -d' ' -f2) s"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
