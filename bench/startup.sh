#!/usr/bin/env bash
# Cold start to a visible window, and peak memory, of the editor beside a comparable Qt 5 text
# editor (FeatherPad), under one Xvfb server. Prints medians over RUNS starts (default 7).
# Usage: bench/startup.sh [path/to/ravinta]
set -euo pipefail
cd "$(dirname "$0")/.."
editor=${1:-${BUILD_DIR:-build}/bin/ravinta}
runs=${RUNS:-7}
need=()
command -v featherpad >/dev/null || need+=(featherpad)
command -v xdotool >/dev/null || need+=(xdotool)
[ -x /usr/bin/time ] || need+=(time)
command -v Xvfb >/dev/null || need+=(xvfb)
if [ ${#need[@]} -gt 0 ]; then
  apt-get install -y -qq "${need[@]}" >/dev/null
fi

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display
export XDG_CONFIG_HOME=$work/config HOME=$work

# One start: milliseconds until a window named $2 is mapped, and peak RSS in kB.
start_once() {
  local name=$1; shift
  local t0 t1 pid
  t0=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --onlyvisible --name "$name" >/dev/null 2>&1
  t1=$(date +%s%N)
  sleep 0.3 # let it settle before it is closed, so the peak includes the first paint
  pkill -TERM -P "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(( (t1 - t0) / 1000000 )) $(tail -n 1 "$work/rss")"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

measure() {
  local label=$1; shift
  : >"$work/times"; : >"$work/mems"
  start_once "$@" >/dev/null # warm the page cache once
  for _ in $(seq "$runs"); do
    read -r ms kb < <(start_once "$@")
    echo "$ms" >>"$work/times"; echo "$kb" >>"$work/mems"
  done
  echo "$label $(median <"$work/times") $(median <"$work/mems")"
}

ours=$(measure ravinta "Velmora Ravinta" "$editor")
peer=$(measure featherpad "FeatherPad" featherpad)
read -r _ ours_ms ours_kb <<<"$ours"
read -r _ peer_ms peer_kb <<<"$peer"
printf '%-28s %10s %12s\n' "editor (median of $runs)" "start ms" "peak RSS kB"
printf '%-28s %10s %12s\n' "Velmora Ravinta" "$ours_ms" "$ours_kb"
printf '%-28s %10s %12s\n' "FeatherPad" "$peer_ms" "$peer_kb"
awk -v a="$ours_ms" -v b="$peer_ms" -v c="$ours_kb" -v d="$peer_kb" \
  'BEGIN {printf "ratio: start %.2f x, memory %.2f x\n", a/b, c/d}'
