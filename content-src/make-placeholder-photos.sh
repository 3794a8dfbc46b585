#!/bin/sh
# Draws the placeholder photos of the sample content (simple shapes and the word set's theme),
# straight into content/level_L/image/S_h.jpg. Needs ImageMagick and the DejaVu fonts.
# Run from the repository root: sh content-src/make-placeholder-photos.sh
# (packages: scripts/install-deps.sh placeholders)
set -eu
draw() { # level set background theme drawing...
  level=$1; set=$2; bg=$3; theme=$4; shift 4
  mkdir -p "content/level_$level/image"
  convert -size 1080x810 "xc:$bg" "$@" \
    -font DejaVu-Sans-Bold -pointsize 96 -fill white -stroke '#333333' -strokewidth 3 \
    -gravity south -annotate +0+40 "$theme" \
    -strip -quality 82 "content/level_$level/image/${set}_h.jpg"
}
draw 0 1 '#9fd47a' FARM -fill '#b5651d' -draw 'rectangle 120,260 520,600' \
  -fill '#8b0000' -draw 'polygon 100,260 320,110 540,260' -fill white -draw 'circle 780,430 870,430' \
  -fill black -draw 'circle 750,400 765,400'
draw 0 2 '#fff3c4' FRUIT -fill '#d62828' -draw 'circle 300,380 440,380' \
  -fill '#f6d32d' -draw 'ellipse 700,380 200,90 0,360' -fill '#26a269' -draw 'rectangle 290,200 310,250'
draw 0 3 '#7ec8e3' BEACH -fill '#f9d71c' -draw 'circle 850,170 940,170' \
  -fill '#1c6ea4' -draw 'rectangle 0,420 1080,560' -fill '#f4d58d' -draw 'rectangle 0,560 1080,810' \
  -fill '#8b4513' -draw 'polygon 380,400 640,400 600,450 420,450'
draw 0 4 '#e8e3dc' KITCHEN -fill white -stroke '#666666' -strokewidth 6 \
  -draw 'circle 540,380 760,380' -draw 'circle 540,380 660,380' -stroke none \
  -fill '#9a9996' -draw 'rectangle 230,200 250,560' -draw 'rectangle 830,200 850,560'
draw 0 5 '#b8e0f6' GARDEN -fill '#5e3c1b' -draw 'rectangle 250,300 310,620' \
  -fill '#2e8b57' -draw 'circle 280,260 420,260' -fill '#57a639' -draw 'rectangle 0,600 1080,810' \
  -fill '#e01b24' -draw 'circle 760,520 800,520' -fill '#f6d32d' -draw 'circle 760,520 775,520'
draw 1 1 '#c0bfbc' STREET -fill '#5e5c64' -draw 'rectangle 0,500 1080,700' \
  -fill '#e66100' -draw 'roundrectangle 180,400 500,520 30,30' -fill '#1c71d8' \
  -draw 'rectangle 620,140 920,500' -fill '#f6f5f4' -draw 'rectangle 680,200 760,280' \
  -draw 'rectangle 800,200 880,280'
draw 1 2 '#dbe9f4' WINTER -fill white -draw 'circle 540,520 680,520' -draw 'circle 540,300 640,300' \
  -fill '#e01b24' -draw 'rectangle 440,390 640,420' -fill black -draw 'circle 505,280 517,280' \
  -draw 'circle 575,280 587,280'
draw 1 3 '#3d3846' MUSIC -fill '#f6f5f4' -draw 'rectangle 140,260 940,520' \
  -fill black -draw 'rectangle 220,260 260,420' -draw 'rectangle 330,260 370,420' \
  -draw 'rectangle 500,260 540,420' -draw 'rectangle 610,260 650,420' -draw 'rectangle 720,260 760,420'
draw 1 4 '#1a5fb4' WEATHER -fill '#f6f5f4' -draw 'circle 400,300 520,300' -draw 'circle 560,280 700,280' \
  -draw 'circle 700,320 800,320' -fill '#99c1f1' -draw 'line 450,450 420,560' -draw 'line 560,450 530,560' \
  -draw 'line 670,450 640,560' -fill '#f9f06b' -draw 'circle 900,140 960,140'
draw 1 5 '#deddda' DESK -fill '#865e3c' -draw 'rectangle 80,520 1000,600' \
  -fill '#c01c28' -draw 'rectangle 200,330 520,520' -fill '#f6f5f4' -draw 'rectangle 220,350 500,500' \
  -fill '#f6f5f4' -stroke black -strokewidth 6 -draw 'circle 780,330 900,330' \
  -draw 'line 780,330 780,250' -draw 'line 780,330 840,360' -stroke none
