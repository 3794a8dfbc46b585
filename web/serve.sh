#!/usr/bin/env bash
# Builds the browser version and serves it: open the address it prints in a browser. Files go
# out precompressed, with cache headers (web/site-server.py).
# usage: web/serve.sh [--lan] [--port N]
#   --lan     serve on every network interface (0.0.0.0), so that a phone on the same
#             network can open it at http://<this computer's address>:PORT/
#   --port N  the port (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
bind=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) bind=0.0.0.0 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
scripts/install-deps.sh web
web/build.sh
echo "serving build/web/site on http://$bind:$port/ (Ctrl-C stops)"
if [ "$bind" = 0.0.0.0 ]; then
  for ip in $(hostname -I 2>/dev/null); do
    case "$ip" in *:*) ;; *) echo "  on a phone in the same network: http://$ip:$port/" ;; esac
  done
fi

# Serving: the files that web/build.sh stored compressed go out compressed (brotli or gzip,
# as the browser accepts), with cache headers (web/site-server.py).
serve_site() {  # bind port folder
  exec python3 web/site-server.py --bind "$1" --port "$2" --directory "$3"
}
serve_site "$bind" "$port" build/web/site
