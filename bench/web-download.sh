#!/usr/bin/env bash
# The web download, measured as a phone gets it: builds the web version of this tree and of a
# base commit (default: main), serves each with its own web/serve.sh, and lets a phone-sized
# headless Chromium count the requests and the bytes on the wire (compressed as served) up to
# the first frame and up to a playable level-1 board (bench/web-download.mjs), both in the
# same run.
# usage: bench/web-download.sh [BASE]   (BASE: a commit or branch; "none" measures this tree only)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
base=${1:-main}

scripts/install-deps.sh web >&2
# playwright-core as the browser test pins it.
. tests/web/serve-helpers.sh
npmdir=build/web/npm
ensure_playwright "$npmdir"

scratch=$(mktemp -d)
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  if [ -d "$scratch/base" ]; then git worktree remove --force "$scratch/base" >/dev/null 2>&1 || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# Starts TREE's web/serve.sh (which builds the site first) and waits until it answers.
serve() {  # tree port log
  (cd "$1" && setsid web/serve.sh --port "$2" >"$3" 2>&1) &
  servers+=($!)
  for _ in $(seq 600); do
    if python3 -c "import urllib.request,sys; urllib.request.urlopen('http://127.0.0.1:$2/', timeout=1)" 2>/dev/null; then
      return 0
    fi
    sleep 0.5
  done
  echo "the site of $1 was not served; its log:" >&2
  cat "$3" >&2
  exit 1
}

sites=()
if [ "$base" != none ]; then
  commit=$(git rev-parse --verify "$base^{commit}")
  git worktree add --detach "$scratch/base" "$commit" >/dev/null 2>&1
  port=$(free_port)
  echo "building and serving $base ($(git rev-parse --short "$commit"))..." >&2
  serve "$scratch/base" "$port" "$scratch/base.log"
  sites+=("$base=http://127.0.0.1:$port/")
fi
port=$(free_port)
echo "building and serving this tree ($(git rev-parse --short HEAD)$(git diff --quiet HEAD -- . 2>/dev/null || echo ', with changes'))..." >&2
serve "$root" "$port" "$scratch/this.log"
sites+=("this=http://127.0.0.1:$port/")

BRIVOLAN_NPM_DIR="$root/$npmdir" CHROMIUM="$(command -v chromium)" node bench/web-download.mjs "${sites[@]}"
