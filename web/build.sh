#!/usr/bin/env bash
# Builds the browser version into build/web/site: a folder of static files that any web server
# can serve (index.html, game.js, game.wasm, game.data, the fonts, the manifest and icons, and
# the photos, which the page fetches one word set at a time), and sw.js, which keeps them for
# offline play.
# usage: web/build.sh        (web/serve.sh builds and serves)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=build/web
site=$out/site
stage=$out/content
mkdir -p "$out"

# The toolchain's JavaScript optimiser needs Debian's node modules (acorn) on its path.
acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn$' || true)
[ -n "$acorn" ] && export NODE_PATH="$(dirname "$acorn")"
python=python3
for p in /usr/bin/python3 python3; do
  if "$p" -c 'import fontTools.subset, brotli' 2>/dev/null; then python=$p; break; fi
done

# 1. What the wasm package holds: the text resources and sounds (small, read synchronously by
#    the game) and an empty stand-in for every photo and level picture, so that looking one up by path finds
#    its file name; the page fetches the photo itself when it is drawn.
new=$(mktemp -d "$out/content.XXXXXX")
trap 'rm -rf "$new"' EXIT
if [ -d content ]; then
  (cd content && find . -type f \( -path './level_*/text/*' -o -path './sounds/*.wav' -o -path './sounds/*.ogg' -o -path './sounds/*.oga' \) -print0) |
    while IFS= read -r -d '' f; do mkdir -p "$new/$(dirname "$f")"; cp "content/$f" "$new/$f"; done
  (cd content && find . -type f \( -path './level_*/image/*' -o -path './level_*/button.jpg' \) -print0) |
    while IFS= read -r -d '' f; do mkdir -p "$new/$(dirname "$f")"; : >"$new/$f"; done
fi
if [ ! -d "$stage" ] || ! diff -rq "$new" "$stage" >/dev/null 2>&1; then
  rm -rf "$stage"
  mv "$new" "$stage"
  date +%s%N >"$out/content.stamp"
fi
[ -f "$out/content.stamp" ] || date +%s%N >"$out/content.stamp"

# 2. The program.
emcmake cmake -S web -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DBRIVOLAN_WERROR=ON \
  -DBRIVOLAN_WEB_CONTENT="$root/$stage" -DBRIVOLAN_WEB_STAMP="$root/$out/content.stamp" >/dev/null
cmake --build "$out/cmake" -j"$(nproc)" --target brivolan_web

# 3. The site.
rm -rf "$site.new"
mkdir -p "$site.new/fonts" "$site.new/icons"
cp "$out/cmake/game.js" "$out/cmake/game.wasm" "$out/cmake/game.data" "$site.new/"
cp src/platform/backend/web/web-runtime.js web/page.js web/manifest.webmanifest "$site.new/"
cp web/icons/*.png "$site.new/icons/"
if [ -d content ]; then
  (cd content && find . -type f \( -path './level_*/image/*' -o -path './level_*/button.jpg' \) -print0) |
    while IFS= read -r -d '' f; do mkdir -p "$site.new/content/$(dirname "$f")"; cp "content/$f" "$site.new/content/$f"; done
fi

# Fonts: the shipped TTFs cut down to the letters of the seven languages and packed as WOFF2
# (about a tenth of the size); without the font tools they are copied whole.
fonts_js=""
add_font() {  # family weight file
  local family=$1 weight=$2 file=$3 name
  [ -f "$file" ] || return 0
  name=$(basename "${file%.*}")
  if [ "$python" != "" ] && "$python" -c 'import fontTools.subset, brotli' 2>/dev/null; then
    "$python" -m fontTools.subset "$file" --output-file="$site.new/fonts/$name.woff2" --flavor=woff2 \
      --unicodes='U+0020-007E,U+00A0-024F,U+0300-036F,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-2122,U+2190-2193,U+2212,U+25A0-25FF,U+2600-26FF,U+2700-27BF' \
      --layout-features='*' --no-hinting
    name=$name.woff2
  else
    cp "$file" "$site.new/fonts/"
    name=$(basename "$file")
  fi
  fonts_js+="{family:'$family',weight:'$weight',url:'fonts/$name'},"
}
for face in "BrivolanTitle comfortaa/Comfortaa" "BrivolanBody open-sans/OpenSans" "BrivolanTile andika/Andika"; do
  set -- $face
  add_font "$1" normal "content/fonts/$2-Regular.ttf"
  add_font "$1" bold "content/fonts/$2-Bold.ttf"
done
sed "s|/\*FONTS\*/|$fonts_js|" web/index.html >"$site.new/index.html"

# Offline play: the manifest's screenshots, the first load's sizes into the page and sw.js
# listing the files built here, each with its hash (web/precache.py). Any later step that
# changes a file of the site must come before this one.
if [ -d web/screens ]; then
  mkdir -p "$site.new/screens"
  cp web/screens/*.webp "$site.new/screens/"
fi
python3 web/precache.py "$site.new"

rm -rf "$site"
mv "$site.new" "$site"
echo "web build: $site"
