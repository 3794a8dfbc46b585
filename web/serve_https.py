#!/usr/bin/env python3
"""Serves the built site over HTTPS on every network interface, for phones on the same network,
and the local certificate authority's certificate over plain HTTP on the next port, so that a
phone can fetch it and trust it before it opens the game.

usage: web/serve_https.py SITE_DIR PORT CERT KEY CA_CERT
"""
import functools
import http.server
import importlib.machinery
import os
import pathlib
import ssl
import sys
import threading
import types

CA_NAME = "brivolan-local-ca.crt"


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".woff2": "font/woff2", ".webp": "image/webp"}

    def log_message(self, fmt, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))


def ca_server(port, ca_cert):
    class CertificateOnly(Quiet):
        def do_GET(self):
            if self.path.split("?")[0] not in ("/", "/" + CA_NAME):
                self.send_error(404)
                return
            with open(ca_cert, "rb") as f:
                body = f.read()
            self.send_response(200)
            # Android and iOS offer to install a certificate served as this type.
            self.send_header("Content-Type", "application/x-x509-ca-cert")
            self.send_header("Content-Disposition", f'attachment; filename="{CA_NAME}"')
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
    return http.server.ThreadingHTTPServer(("0.0.0.0", port), CertificateOnly)


def site_handler(site):
    """The handler of web/site-server.py (precompressed files, cache headers), or a plain one
    where that file is missing."""
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "site-server.py")
    if os.path.exists(path):
        # Its name has a dash, so it is loaded from its path rather than imported.
        module = types.ModuleType("site_server")
        module.__file__ = path
        importlib.machinery.SourceFileLoader("site_server", path).exec_module(module)
        module.SiteHandler.root = pathlib.Path(os.path.abspath(site))
        return module.SiteHandler
    return functools.partial(Quiet, directory=os.path.abspath(site))


def main(argv):
    if len(argv) != 6:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site, port, cert, key, ca_cert = argv[1], int(argv[2]), argv[3], argv[4], argv[5]
    handler = site_handler(site)
    server = http.server.ThreadingHTTPServer(("0.0.0.0", port), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    certificate = ca_server(port + 1, ca_cert)
    threading.Thread(target=certificate.serve_forever, daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
