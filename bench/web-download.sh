#!/usr/bin/env bash
# The web download, measured as a phone gets it: builds the web version of this tree and of a
# base commit (default: main) with their own web/build.sh, serves both folders with this
# tree's web/site-server.py (the server web/serve.sh runs: precompressed files, cache headers),
# which logs every answer with its bytes on the wire, and lets a fresh phone-sized headless
# Chromium (no cache, no offline worker yet) visit each (bench/web-download.mjs). The server's
# log counts whoever asked, the page or its offline worker: the requests and bytes before the
# first frame, to a playable level-1 board, for the whole first visit once it settles, and
# to the first frame of a second visit, for both sites in the same run.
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
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -d "$scratch/base" ]; then git worktree remove --force "$scratch/base" >/dev/null 2>&1 || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# Builds TREE's site (its own web/build.sh) and serves it with this tree's server and a
# traffic log; waits until it answers.
serve() {  # tree port log traffic
  # (nproc, which web/build.sh asks for its parallel jobs, honours OMP_NUM_THREADS.)
  (cd "$1" && OMP_NUM_THREADS=${OMP_NUM_THREADS:-4} web/build.sh) >"$3" 2>&1 || { echo "the site of $1 did not build; its log:" >&2; cat "$3" >&2; exit 1; }
  python3 web/site-server.py --quiet --bind 127.0.0.1 --port "$2" --directory "$1/build/web/site" \
    --traffic-log "$4" >>"$3" 2>&1 &
  servers+=($!)
  for _ in $(seq 100); do
    if python3 -c "import urllib.request,sys; urllib.request.urlopen('http://127.0.0.1:$2/sw.js', timeout=1)" 2>/dev/null; then
      : >"$4"  # the check's own request is no part of a visit
      return 0
    fi
    sleep 0.2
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
  serve "$scratch/base" "$port" "$scratch/base.log" "$scratch/base.traffic"
  sites+=("$base=http://127.0.0.1:$port/=$scratch/base.traffic")
fi
port=$(free_port)
echo "building and serving this tree ($(git rev-parse --short HEAD)$(git diff --quiet HEAD -- . 2>/dev/null || echo ', with changes'))..." >&2
serve "$root" "$port" "$scratch/this.log" "$scratch/this.traffic"
sites+=("this=http://127.0.0.1:$port/=$scratch/this.traffic")

BRIVOLAN_NPM_DIR="$root/$npmdir" CHROMIUM="$(command -v chromium)" node bench/web-download.mjs "${sites[@]}"
