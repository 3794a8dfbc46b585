#!/usr/bin/env bash
# The web frame benchmark (bench/web_frames.mjs): builds the web version unless --no-build,
# serves it on 127.0.0.1 and measures it in Debian's chromium with the CPU slowed down 4x.
# Needs what the browser test needs (tests/web/run.sh installs playwright-core beside the build).
# usage: bench/web_frames.sh [--no-build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
[ "${1:-}" = "--no-build" ] || web/build.sh
npmdir=build/web/npm
if [ ! -d "$npmdir/node_modules/playwright-core" ]; then
  mkdir -p "$npmdir"
  cp tests/web/package.json tests/web/package-lock.json "$npmdir/"
  (cd "$npmdir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
log=$(mktemp)
python3 -u -m http.server 0 --bind 127.0.0.1 --directory build/web/site >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$log" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the web server did not start"; exit 1; }
BRIVOLAN_NPM_DIR="$root/$npmdir" CHROMIUM="$(command -v chromium)" \
  node bench/web_frames.mjs "http://127.0.0.1:$port/" "$root/content/level_0/text/en_1.txt"
