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

# The animation: a wrong word, then the words one by one, and the celebration, at 8 frames
# a second. The advert that level 1 asks for after its second word is switched off here.
data="$tmp/data"
mkdir -p "$data"
printf 'ads.enabled = false\n' >"$data/settings.ini"
python3 - "$root" "$tmp" "$game" "$data" <<'PY'
import sys
sys.path.insert(0, sys.argv[1] + "/tests/e2e")
from feedback import Board, wrong_word
from play_level import Game, slices, words_of
root, tmp, game_bin, data = sys.argv[1:5]
words = [w.upper() for w in words_of(root + "/content", 0, 0, 0)]
one_letter = sum(len(w) for w in words) <= 25
game = Game([game_bin, "--headless", "--seed", "11", "--data-dir", data, "--content",
             root + "/content", "--scene", "2", "--level", "0", "--language", "0",
             "--tile-size", "1", "--script", "-"])
board = Board(game, None)
frame = 0
def shoot(seconds):
    global frame
    for _ in range(round(seconds * 8)):
        game.run("wait 0.125")
        game.run(f"shot {tmp}/f{frame:04d}.png")
        frame += 1
def spell(pieces):
    tapped = set()
    for piece in pieces:
        board.tap_pieces([piece], tapped)
        shoot(0.25)
    shoot(0.75)
game.run("tap ok")
game.run("wait 1")
shoot(0.75)
spell(wrong_word(words, one_letter))
for word in words:
    spell(slices(word, one_letter))
shoot(1.25)
game.close()
PY
for f in "$tmp"/f*.png; do
  cwebp -quiet -resize 360 640 -q 80 "$f" -o "${f%.png}.webp"
done
img2webp -loop 0 -lossy -q 60 -d 125 "$tmp"/f*.webp -o "$out/feel-solve.webp" >/dev/null
echo "wrote $(ls "$out"/feel-* | wc -l) pictures to docs/screens"
