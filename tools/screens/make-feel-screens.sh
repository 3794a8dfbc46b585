#!/usr/bin/env bash
# Pictures of the board's answers to the player, for the README: the stills of each moment
# (from the feedback run, tests/e2e/feedback.py) and an animated picture of level 1's first
# word set being solved, put together with the WebP tools (Debian package `webp`;
# `scripts/install-deps.sh screens`). Writes docs/screens/feel-*.png and feel-solve.webp.
# usage: tools/screens/make-feel-screens.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build/ci"}
out="$root/docs/screens"
game="$build/brivolan"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 "$root/tests/e2e/feedback.py" "$game" "$build/tools/brivolan-save/brivolan-save" \
  "$root/content" "$tmp/stills"
# Half the reference size is plenty for the README, and a quarter of the bytes.
for f in "$tmp"/stills/feel-*.png; do
  cwebp -quiet -lossless -resize 540 960 "$f" -o "$tmp/still.webp"
  dwebp -quiet "$tmp/still.webp" -o "$out/$(basename "$f")"
done

# The animation: CAT, a wrong word, PAW and EAR, and the celebration, at 8 frames a second.
# The advert that level 1 asks for after its second word is switched off here.
data="$tmp/data"
mkdir -p "$data"
printf 'ads.enabled = false\n' >"$data/settings.ini"
frame=0
script="$tmp/solve.script"
shoot() {  # shoot SECONDS: frames over that much game time
  local n
  n=$(python3 -c "print(round($1 * 8))")
  for _ in $(seq "$n"); do
    printf 'wait 0.125\nshot %s/f%04d.png\n' "$tmp" "$frame" >>"$script"
    frame=$((frame + 1))
  done
}
tap() { printf 'tap %s\n' "$1" >>"$script"; shoot 0.25; }
: >"$script"
printf 'tap ok\nwait 1\n' >>"$script"
shoot 0.75
for letter in C A T; do tap "$letter"; done
shoot 0.75
for letter in R A P; do tap "$letter"; done
shoot 0.75
for letter in P A W; do tap "$letter"; done
shoot 0.75
for letter in E A R; do tap "$letter"; done
shoot 2
"$game" --headless --seed 11 --data-dir "$data" --content "$root/content" --scene 2 --level 0 \
  --language 0 --tile-size 1 --script "$script" >/dev/null
for f in "$tmp"/f*.png; do
  cwebp -quiet -resize 360 640 -q 80 "$f" -o "${f%.png}.webp"
done
img2webp -loop 0 -lossy -q 60 -d 125 "$tmp"/f*.webp -o "$out/feel-solve.webp" >/dev/null
echo "wrote $(ls "$out"/feel-* | wc -l) pictures to docs/screens"
