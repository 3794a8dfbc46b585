#!/usr/bin/env bash
# Builds the browser version into build/web/site: a folder of static files that any web server
# can serve (index.html, game.js, game.wasm, game.data, the fonts, the manifest and icons, and
# the photos, which the page fetches one word set at a time), with a brotli and a gzip copy of
# every file that compresses, and sw.js, which keeps them for offline play.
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

# The level pictures of the level selection go to the browser as small WebP files (about
# two thirds of the JPEG's bytes at the same size), where the encoder is installed.
thumbnail_name() { if command -v cwebp >/dev/null 2>&1; then echo "${1%.jpg}.webp"; else echo "$1"; fi; }
make_thumbnail() {  # source target
  if [ "${2%.webp}" != "$2" ]; then cwebp -quiet -q 70 -m 6 -sharp_yuv -metadata none "$1" -o "$2"; else cp "$1" "$2"; fi
}

# The sounds: no frame needs them, so they come after the first one (page.js fetches them into
# the game's files, sw.js keeps them for offline play); until then the game is silent. The
# browser gets them as MP3 (64 kbit/s, mono, at their own rate: about a sixth of the WAV's
# bytes), where the encoder is installed; every browser decodes MP3.
sound_files() { find . -type f \( -path './sounds/*.wav' -o -path './sounds/*.ogg' -o -path './sounds/*.oga' \) -print0; }  # in content/
web_sound_name() { if command -v lame >/dev/null 2>&1 && [ "${1%.wav}" != "$1" ]; then echo "${1%.wav}.mp3"; else echo "$1"; fi; }
make_web_sound() {  # source target
  if [ "${2%.mp3}" != "$2" ]; then lame --quiet -m m -b 64 --noreplaygain "$1" "$2"; else cp "$1" "$2"; fi
}

# 1. What the wasm package holds: the text resources (word lists, the credits; small, read synchronously by the
#    game) and an empty stand-in for every sound, photo and level picture, so that looking one up by path finds
#    its file name; the page fetches the sounds after the first frame and a photo when it is drawn.
new=$(mktemp -d "$out/content.XXXXXX")
trap 'rm -rf "$new"' EXIT
if [ -d content ]; then
  (cd content && find . -type f \( -path './level_*/text/*' -o -path './credits.txt' \) -print0) |
    while IFS= read -r -d '' f; do mkdir -p "$new/$(dirname "$f")"; cp "content/$f" "$new/$f"; done
  (cd content && find . -type f -path './level_*/image/*' -print0) |
    while IFS= read -r -d '' f; do mkdir -p "$new/$(dirname "$f")"; : >"$new/$f"; done
  (cd content && sound_files) |
    while IFS= read -r -d '' f; do mkdir -p "$new/$(dirname "$f")"; : >"$new/$(web_sound_name "$f")"; done
  (cd content && find . -type f -path './level_*/button.jpg' -print0) |
    while IFS= read -r -d '' f; do mkdir -p "$new/$(dirname "$f")"; : >"$new/$(thumbnail_name "$f")"; done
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
# The scripts minified (terser: whitespace, comments, local names; properties and globals are
# kept), where it is installed; BRIVOLAN_WEB_MINIFY=0 keeps them readable.
minify() {  # file...
  [ "${BRIVOLAN_WEB_MINIFY:-1}" != 0 ] && command -v terser >/dev/null 2>&1 || return 0
  # Debian's terser finds its own modules (commander) beside it.
  local f modules
  modules=$(dpkg -L node-terser 2>/dev/null | grep -m1 '/terser$' || true)
  for f in "$@"; do
    NODE_PATH=${NODE_PATH:-$(dirname "${modules:-.}")} terser "$f" --compress --mangle --comments false -o "$f.min"
    mv "$f.min" "$f"
  done
}
minify "$site.new/game.js" "$site.new/web-runtime.js" "$site.new/page.js"
cp web/icons/*.png "$site.new/icons/"
if [ -d content ]; then
  (cd content && find . -type f -path './level_*/image/*' -print0) |
    while IFS= read -r -d '' f; do mkdir -p "$site.new/content/$(dirname "$f")"; cp "content/$f" "$site.new/content/$f"; done
  (cd content && sound_files) |
    while IFS= read -r -d '' f; do
      mkdir -p "$site.new/content/$(dirname "$f")"
      make_web_sound "content/$f" "$site.new/content/$(web_sound_name "$f")"
    done
  (cd content && find . -type f -path './level_*/button.jpg' -print0) |
    while IFS= read -r -d '' f; do
      mkdir -p "$site.new/content/$(dirname "$f")"
      make_thumbnail "content/$f" "$site.new/content/$(thumbnail_name "$f")"
    done
fi

# Fonts: the shipped TTFs cut down to the characters the game's texts and word lists use
# (web/font-subset.py), packed as WOFF2. Their names carry a hash of their bytes, so that a
# browser may keep them for good; without the font tools they are copied whole.
fonts_js=""
preload=""
have_font_tools() { "$python" -c 'import fontTools.subset, brotli' 2>/dev/null; }
fonts_new=$out/fonts
rm -rf "$fonts_new"
mkdir -p "$fonts_new"
if have_font_tools; then
  "$python" web/font-subset.py subset --out "$fonts_new" content/fonts/*/*.ttf
fi
add_font() {  # family weight file
  local family=$1 weight=$2 file=$3 name made hash
  [ -f "$file" ] || return 0
  made="$fonts_new/$(basename "${file%.*}").woff2"
  [ -f "$made" ] || { cp "$file" "$fonts_new/"; made="$fonts_new/$(basename "$file")"; }
  hash=$(sha256sum "$made" | cut -c1-10)
  name=$(basename "${made%.*}").$hash.${made##*.}
  cp "$made" "$site.new/fonts/$name"
  fonts_js+="{family:'$family',weight:'$weight',url:'fonts/$name'},"
  # Fetched (not as a font): the page counts its bytes on the loading bar and makes the face.
  preload+="<link rel=\"preload\" href=\"fonts/$name\" as=\"fetch\" crossorigin>"
}
for face in "BrivolanTitle comfortaa/Comfortaa" "BrivolanBody open-sans/OpenSans" "BrivolanTile andika/Andika"; do
  set -- $face
  add_font "$1" normal "content/fonts/$2-Regular.ttf"
  add_font "$1" bold "content/fonts/$2-Bold.ttf"
done
# The program and its package start downloading with the page, before game.js asks for them.
preload="<link rel=\"preload\" href=\"game.js\" as=\"fetch\" crossorigin><link rel=\"preload\" href=\"game.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin><link rel=\"preload\" href=\"game.data\" as=\"fetch\" crossorigin>$preload"
sed -e "s|/\*FONTS\*/|$fonts_js|" -e "s|<!--PRELOAD-->|$preload|" web/index.html >"$site.new/index.html"

# Offline play: the manifest's screenshots, the first load's sizes and the version into the
# page, and sw.js listing the files built here, each with its hash (web/precache.py). Any
# step that changes a file of the site must come before this one.
if [ -d web/screens ]; then
  mkdir -p "$site.new/screens"
  cp web/screens/*.webp "$site.new/screens/"
fi
python3 web/precache.py "$site.new"
minify "$site.new/sw.js"

# Every file that compresses is also stored compressed (brotli and gzip), for web/serve.sh to
# send to browsers that accept it.
"$python" web/precompress.py "$site.new"

rm -rf "$site"
mv "$site.new" "$site"
echo "web build: $site"
