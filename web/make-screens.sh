#!/usr/bin/env bash
# Renders the screenshots the web manifest offers at installation (web/screens/manifest-*.webp)
# with the headless game: the start screen, the level selection and the first word set of
# level 1, as a fresh English player sees them (without the test adverts). Run it again after changing the look.
# usage: web/make-screens.sh [BUILD_DIR]   (default build/ci; needs cwebp from Debian's webp)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$root/${1:-build/ci}/brivolan
[ -x "$game" ] || { echo "build the game first (no $game)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/shots.script" <<SCRIPT
tap English
wait 1
shot $work/start.png
tap PLAY
wait 1
shot $work/levels.png
tap level 1
wait 1
tap ok
wait 2
shot $work/board.png
quit
SCRIPT
# No test banner over the pictures.
mkdir -p "$work/data"
echo "ads.enabled = false" >"$work/data/settings.ini"
"$game" --headless --data-dir "$work/data" --content "$root/content" --seed 1 --window 1080x1920 \
  --script "$work/shots.script" >/dev/null
mkdir -p "$root/web/screens"
for s in start levels board; do
  cwebp -quiet -q 82 -resize 540 960 "$work/$s.png" -o "$root/web/screens/manifest-$s.webp"
done
ls -l "$root/web/screens"
