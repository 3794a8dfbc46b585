#!/usr/bin/env bash
# Start-up time: from process start to the first frame drawn, headless, over several runs,
# beside the floor measured in the same run: a bare SDL2 program that opens a font and draws
# seven lines (brivolan_bare_sdl_first_frame). Runs alternate, so both see the same machine.
# usage: bench/startup.sh [BRIVOLAN] [RUNS] [BARE_PROGRAM]
set -euo pipefail
game=${1:-build/release/brivolan}
runs=${2:-20}
bare=${3:-$(dirname "$game")/bench/brivolan_bare_sdl_first_frame}
font=$(dirname "$0")/../content/fonts/open-sans/OpenSans-Regular.ttf
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --first-frame --data-dir "$data" >/dev/null 2>&1  # warm the file cache
[ -x "$bare" ] && "$bare" "$font"
game_times=()
bare_times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$game" --headless --first-frame --data-dir "$data" >/dev/null 2>&1
  end=$(date +%s%N)
  game_times+=($(( (end - start) / 1000 )))
  if [ -x "$bare" ]; then
    start=$(date +%s%N)
    "$bare" "$font"
    end=$(date +%s%N)
    bare_times+=($(( (end - start) / 1000 )))
  fi
done
summary() {
  local sorted n
  sorted=($(printf '%s\n' "$@" | sort -n))
  n=${#sorted[@]}
  echo "min $((sorted[0] / 1000)) ms, median $((sorted[n / 2] / 1000)) ms, max $((sorted[n - 1] / 1000)) ms"
}
median() {
  local sorted
  sorted=($(printf '%s\n' "$@" | sort -n))
  echo "${sorted[${#sorted[@]} / 2]}"
}
echo "start to first frame, headless, $runs runs: $(summary "${game_times[@]}")"
if [ ${#bare_times[@]} -gt 0 ]; then
  echo "bare SDL2 program, font + seven lines:  $(summary "${bare_times[@]}")"
  g=$(median "${game_times[@]}")
  b=$(median "${bare_times[@]}")
  echo "ratio of the medians: $(awk -v g="$g" -v b="$b" 'BEGIN { printf "%.2f", g / b }')"
else
  echo "(no bare SDL2 program at $bare: build the target brivolan_bare_sdl_first_frame)"
fi
