#!/usr/bin/env bash
# Draws the home-screen icons (web/icons/icon-192.png and icon-512.png) with ImageMagick: a
# letter tile on the game's background, inside the middle of the square so that a phone's
# round or squircle mask keeps all of it. Run it again after changing the look.
set -euo pipefail
cd "$(dirname "$0")"
font=../content/fonts/comfortaa/Comfortaa-Bold.ttf
mkdir -p icons
convert -size 512x512 xc:'#23304f' \
  -fill 'rgba(0,0,0,0.25)' -draw 'roundrectangle 126,138 386,398 44,44' \
  -fill '#ffb627' -draw 'roundrectangle 126,126 386,386 44,44' \
  -font "$font" -pointsize 190 -fill '#1f2a44' -gravity center -annotate +0+4 'B' \
  -strip icons/icon-512.png
convert icons/icon-512.png -resize 192x192 -strip icons/icon-192.png
