#!/usr/bin/env bash
# Builds the browser version and serves it: open the address it prints in a browser. Files go
# out precompressed, with cache headers (web/site-server.py).
# usage: web/serve.sh [--lan] [--port N]
#   --lan     serve over HTTPS on every network interface, so that a phone on the same
#             network can open it at https://<this computer's address>:PORT/ and install it
#             (a browser installs a web app, keeps its storage and runs it offline only over
#             HTTPS); the certificate comes from a certificate authority made on this computer
#             (build/web/tls), which the phone is told how to trust
#   --port N  the port (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
bind=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) bind=0.0.0.0 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
scripts/install-deps.sh web
web/build.sh

# --- HTTPS for phones in the network: a local certificate authority and a certificate for
# this computer's addresses, made with openssl ---
lan_addresses() {
  for ip in $(hostname -I 2>/dev/null); do
    case "$ip" in *:*) ;; *) echo "$ip" ;; esac
  done
}
make_certificates() {  # folder addresses...
  local dir=$1; shift
  mkdir -p "$dir"
  if [ ! -f "$dir/ca.key" ]; then
    openssl req -x509 -new -newkey rsa:2048 -nodes -sha256 -days 825 \
      -keyout "$dir/ca.key" -out "$dir/ca.crt" -subj "/CN=Brivolan local CA ($(hostname))" \
      -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
  fi
  # A certificate for the addresses of today (they change from network to network).
  local names="DNS:localhost,IP:127.0.0.1" ip
  for ip in "$@"; do names+=",IP:$ip"; done
  if [ ! -f "$dir/server.crt" ] || [ "$(cat "$dir/server.names" 2>/dev/null)" != "$names" ]; then
    openssl req -new -newkey rsa:2048 -nodes -keyout "$dir/server.key" -out "$dir/server.csr" \
      -subj "/CN=Brivolan on $(hostname)" 2>/dev/null
    printf 'subjectAltName=%s\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n' "$names" >"$dir/server.ext"
    openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.crt" -CAkey "$dir/ca.key" -CAcreateserial \
      -days 825 -sha256 -extfile "$dir/server.ext" -out "$dir/server.crt" 2>/dev/null
    echo "$names" >"$dir/server.names"
  fi
  chmod 600 "$dir/ca.key" "$dir/server.key"
}
serve_lan_https() {
  local tls=build/web/tls ips
  ips=$(lan_addresses)
  [ -n "$ips" ] || { echo "no network address found (hostname -I); serving on this computer only" >&2; ips=""; }
  # shellcheck disable=SC2086
  make_certificates "$tls" $ips
  local fingerprint first
  fingerprint=$(openssl x509 -in "$tls/ca.crt" -noout -fingerprint -sha256 | cut -d= -f2)
  first=$(echo "$ips" | head -1)
  cat <<TEXT
serving build/web/site over HTTPS on port $port of every interface (Ctrl-C stops)
$(for ip in $ips; do echo "  https://$ip:$port/"; done)

To install it on a phone in the same network, trust this computer's certificate authority once:
  its certificate: http://${first:-<address>}:$((port + 1))/brivolan-local-ca.crt  (also $tls/ca.crt)
  its SHA-256 fingerprint: $fingerprint
Android: open the certificate's address in Chrome; then Settings > Security and privacy >
  More security settings > Encryption and credentials > Install a certificate > CA certificate,
  and pick brivolan-local-ca.crt from Downloads. Open https://${first:-<address>}:$port/ in
  Chrome, then menu > Install app (or Add to Home screen).
iOS: open the certificate's address in Safari and allow the profile; Settings > General >
  VPN and Device Management > the Brivolan profile > Install; then Settings > General > About >
  Certificate Trust Settings > switch on the Brivolan local CA. Open https://${first:-<address>}:$port/
  in Safari, then Share > Add to Home Screen.
Without the trusted certificate the browser warns, and after the warning it plays the game in a
tab but does not install it, keep its storage or run it offline.
TEXT
  # The same answers as web/site-server.py gives (precompressed files, cache headers), over TLS.
  exec python3 web/serve_https.py build/web/site "$port" "$tls/server.crt" "$tls/server.key" "$tls/ca.crt"
}
if [ "$bind" = 0.0.0.0 ]; then
  serve_lan_https
fi

# Serving: the files that web/build.sh stored compressed go out compressed (brotli or gzip,
# as the browser accepts), with cache headers (web/site-server.py).
serve_site() {  # bind port folder
  exec python3 web/site-server.py --bind "$1" --port "$2" --directory "$3"
}
serve_site "$bind" "$port" build/web/site
