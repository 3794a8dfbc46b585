#!/usr/bin/env bash
# Start-up time: from process start to the first frame drawn, headless, over several runs.
# usage: bench/startup.sh [BRIVOLAN] [RUNS]
set -euo pipefail
game=${1:-build/release/brivolan}
runs=${2:-20}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --first-frame --data-dir "$data" >/dev/null 2>&1  # warm the file cache
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$game" --headless --first-frame --data-dir "$data" >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
n=${#sorted[@]}
echo "start to first frame, headless, $n runs: min $((sorted[0] / 1000)) ms," \
     "median $((sorted[n / 2] / 1000)) ms, max $((sorted[n - 1] / 1000)) ms"
