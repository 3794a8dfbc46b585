#!/usr/bin/env bash
# Browser test of the web build: builds the site, serves it on 127.0.0.1 and lets a headless,
# phone-sized Chromium play it (tests/web/play.mjs) and use it as an installed app: offline,
# loading, storage, back (tests/web/app.mjs). Pictures go to build/web/shots/.
# Exits 77 (skipped) when emscripten, chromium, node or npm is missing.
# usage: tests/web/run.sh [--no-build]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

# Where npm is missing but the machine may install packages, fetch it (see scripts/deps).
if ! command -v npm >/dev/null 2>&1 && [ "$(id -u)" -eq 0 ]; then
  scripts/install-deps.sh web-npm >&2 || true
fi
missing=()
for tool in emcc chromium node npm python3; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: the web test needs ${missing[*]} (scripts/install-deps.sh web installs them)"
  exit 77
fi

[ "${1:-}" = "--no-build" ] || web/build.sh

. tests/web/serve-helpers.sh
npmdir=build/web/npm
ensure_playwright "$npmdir"
start_server python3 -u web/site-server.py --port 0 --bind 127.0.0.1 --directory build/web/site

mkdir -p build/web/shots
status=0
for script in play.mjs app.mjs; do
  echo "== $script"
  BRIVOLAN_NPM_DIR="$root/$npmdir" CHROMIUM="$(command -v chromium)" \
    node "tests/web/$script" "http://127.0.0.1:$port/" "$root/build/web/site" "$root/build/web/shots" \
    "$root/content/level_0/text/en_1.txt" || status=1
done
exit $status
