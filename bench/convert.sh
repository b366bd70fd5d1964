#!/usr/bin/env bash
# Converter throughput: `ravinta-cli convert` (Unicode Mode and Compatibility Mode) against GNU
# FriBidi's command-line tool shaping and reordering the same file (`fribidi --nopad --nobreak`).
# The input is the Persian sentences of bench/fixtures/persian.txt repeated to 1 MB and 10 MB.
# Runs are interleaved (each round runs every command once) so that they share the machine's load;
# prints the median wall-clock time of each, the ratios to FriBidi, and the growth from 1 MB to
# 10 MB. Budget: Unicode Mode <= 0.5 x FriBidi, Compatibility Mode <= 0.6 x, growth about 10 x.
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

# Seconds (wall clock) of one run of "$@", output discarded.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo "scale=4; ($end - $start) / 1000000000" | bc
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

declare -A times
for size in 1mb 10mb; do
  file=$work/persian-$size.txt
  for ((r = 0; r < rounds; r++)); do
    times[unicode-$size]+="$(seconds "$cli" convert --mode unicode "$file") "
    times[compat-$size]+="$(seconds "$cli" convert --mode compat "$file") "
    times[fribidi-$size]+="$(seconds sh -c "fribidi --nopad --nobreak < '$file'") "
  done
done

m() { tr ' ' '\n' <<<"${times[$1]}" | grep . | median; }
printf '%-28s %10s %10s\n' "median of $rounds runs (s)" "1 MB" "10 MB"
for name in unicode compat fribidi; do
  printf '%-28s %10s %10s\n' "$name" "$(m "$name-1mb")" "$(m "$name-10mb")"
done
ratio() { echo "scale=3; $1 / $2" | bc; }
echo
echo "10 MB, ratio to fribidi:   unicode $(ratio "$(m unicode-10mb)" "$(m fribidi-10mb)") (budget 0.5)" \
  "  compat $(ratio "$(m compat-10mb)" "$(m fribidi-10mb)") (budget 0.6)"
echo "growth 1 MB -> 10 MB:      unicode $(ratio "$(m unicode-10mb)" "$(m unicode-1mb)") x" \
  "  compat $(ratio "$(m compat-10mb)" "$(m compat-1mb)") x   fribidi $(ratio "$(m fribidi-10mb)" "$(m fribidi-1mb)") x"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
