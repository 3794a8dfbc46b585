# Shared by the browser test and the web benchmarks (sourced, from the project's root).

# playwright-core, pinned by tests/web's lock file, installed in NPMDIR (no browser download:
# it drives Debian's chromium).
ensure_playwright() {
  local npmdir=$1
  mkdir -p "$npmdir"
  if ! cmp -s tests/web/package-lock.json "$npmdir/package-lock.json" ||
    [ ! -d "$npmdir/node_modules/playwright-core" ]; then
    cp tests/web/package.json tests/web/package-lock.json "$npmdir/"
    (cd "$npmdir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  fi
}

# Runs a server command that prints "port N" once it listens, sets `port`, and stops the
# server when the script exits.
start_server() {
  serve_log=$(mktemp)
  "$@" >"$serve_log" 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; rm -f "$serve_log"' EXIT
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$serve_log" | head -1)
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { echo "the web server did not start"; cat "$serve_log"; exit 1; }
}
