#!/usr/bin/env bash
# The web frame benchmark (bench/web_frames.mjs): builds the web version unless --no-build,
# serves it on 127.0.0.1 and measures it in Debian's chromium with the CPU slowed down 4x.
# Needs what the browser test needs (tests/web/run.sh installs playwright-core beside the build).
# usage: bench/web_frames.sh [--no-build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
[ "${1:-}" = "--no-build" ] || web/build.sh
. tests/web/serve-helpers.sh
npmdir=build/web/npm
ensure_playwright "$npmdir"
start_server python3 -u -m http.server 0 --bind 127.0.0.1 --directory build/web/site
BRIVOLAN_NPM_DIR="$root/$npmdir" CHROMIUM="$(command -v chromium)" \
  node bench/web_frames.mjs "http://127.0.0.1:$port/" "$root/content/level_0/text/en_1.txt"
