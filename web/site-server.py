#!/usr/bin/env python3
"""Serves the web build's folder of static files the way a phone should get them: the
precompressed variant (FILE.br, else FILE.gz, made by web/precompress.py) where the browser
accepts it, the right content types, and cache headers: files whose names carry a hash of
their bytes (the fonts) are kept by the browser for good; everything else is revalidated on
every load (ETag, answered with 304 Not Modified when unchanged), but the icons, for a day.
With --traffic-log it also writes one line per answer: when the request arrived and when the
answer was sent, the bytes sent (status line, headers and body, as on the wire), the status and the path
(bench/web-download.sh counts a download with it, whoever asked: the page or its worker).

usage: site-server.py [--bind ADDRESS] [--port N] [--directory DIR] [--traffic-log FILE]
"""
import argparse
import email.utils
import http.server
import os
import pathlib
import re
import sys
import threading
import time
import urllib.parse

CONTENT_TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.woff2': 'font/woff2',
    '.ttf': 'font/ttf',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.jpeg': 'image/jpeg',
    '.webp': 'image/webp',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
    '.wav': 'audio/wav',
    '.mp3': 'audio/mpeg',
    '.ogg': 'audio/ogg',
}

# Preferred first when the browser accepts both.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))

# A name with a hash of the file's bytes in it ("Andika-Bold.0123abcdef.woff2") changes
# whenever the bytes do, so the browser never needs to ask again.
HASHED_NAME = re.compile(r'\.[0-9a-f]{8,}\.[A-Za-z0-9]+$')
FOREVER = 'public, max-age=31536000, immutable'
# The home-screen icons change about never, and the page names one of them twice (icon and
# touch icon): a day's freshness lets the second use the first's answer.
ONE_DAY = 'public, max-age=86400'
REVALIDATE = 'no-cache'


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q > 0)."""
    allowed = set()
    for part in (header or '').split(','):
        fields = part.strip().split(';')
        name = fields[0].strip().lower()
        if not name:
            continue
        q = 1.0
        for f in fields[1:]:
            key, _, value = f.strip().partition('=')
            if key.strip() == 'q':
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if q > 0:
            allowed.add(name)
    return allowed


def cache_control(relative):
    """The Cache-Control of a file by its path in the site ("icons/icon-192.png")."""
    if HASHED_NAME.search(relative):
        return FOREVER
    if relative.startswith('icons/'):
        return ONE_DAY
    return REVALIDATE


class CountingWriter:
    """The connection's writer, counting the bytes written through it."""

    def __init__(self, raw):
        self.raw = raw
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.raw.write(data)

    def flush(self):
        return self.raw.flush()

    def __getattr__(self, name):
        return getattr(self.raw, name)


class TrafficLog:
    """One tab-separated line per answer: arrival and end of the answer (seconds since the
    epoch), bytes sent, status, path with its query."""

    def __init__(self, path):
        self.file = open(path, 'a', encoding='utf-8', buffering=1)
        self.lock = threading.Lock()

    def write(self, arrived, done, sent, status, path):
        with self.lock:
            self.file.write(f'{arrived:.6f}\t{done:.6f}\t{sent}\t{status}\t{path}\n')


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = 'BrivolanSite'
    # Keep-alive: a phone fetches a dozen files before the first frame over one connection.
    protocol_version = 'HTTP/1.1'
    root = pathlib.Path('.')
    quiet = False
    traffic = None  # a TrafficLog, or None

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile)

    def handle_one_request(self):
        before = self.wfile.count
        self.arrived = None
        self.status = 0
        super().handle_one_request()
        if self.traffic and self.arrived is not None:
            self.traffic.write(self.arrived, time.time(), self.wfile.count - before, self.status,
                               self.path)

    def parse_request(self):
        self.arrived = time.time()
        return super().parse_request()

    def send_response_only(self, code, message=None):
        self.status = code
        super().send_response_only(code, message)

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def resolve(self):
        """The file a request names inside the site folder, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if '\0' in path:
            return None
        root = self.root.resolve()
        target = (root / path.lstrip('/')).resolve()
        if target != root and root not in target.parents:
            return None
        if target.is_dir():
            target = target / 'index.html'
        return target if target.is_file() else None

    def answer(self, body):
        file = self.resolve()
        if file is None:
            self.send_error(404, 'Not Found')
            return
        sent, coding = file, None
        compressible = any(file.with_name(file.name + s).is_file() for _, s in ENCODINGS)
        allowed = accepted_encodings(self.headers.get('Accept-Encoding'))
        for name, suffix in ENCODINGS:
            variant = file.with_name(file.name + suffix)
            # A variant older than its file is left over from an earlier build.
            if name in allowed and variant.is_file() and \
                    variant.stat().st_mtime_ns >= file.stat().st_mtime_ns:
                sent, coding = variant, name
                break
        info = sent.stat()
        etag = f'"{info.st_mtime_ns:x}-{info.st_size:x}{"-" + coding if coding else ""}"'
        relative = file.relative_to(self.root.resolve()).as_posix()
        headers = [('Cache-Control', cache_control(relative)), ('ETag', etag),
                   ('Last-Modified', email.utils.formatdate(info.st_mtime, usegmt=True))]
        if compressible:
            headers.append(('Vary', 'Accept-Encoding'))
        if etag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]:
            self.send_response(304)
            for h in headers:
                self.send_header(*h)
            self.end_headers()
            return
        try:
            data = sent.read_bytes()
        except OSError:
            self.send_error(404, 'Not Found')
            return
        self.send_response(200)
        self.send_header('Content-Type', CONTENT_TYPES.get(file.suffix.lower(),
                                                           'application/octet-stream'))
        if coding:
            self.send_header('Content-Encoding', coding)
        self.send_header('Content-Length', str(len(data)))
        for h in headers:
            self.send_header(*h)
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if not self.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--bind', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--directory', default=os.getcwd())
    parser.add_argument('--quiet', action='store_true', help='no line per request')
    parser.add_argument('--traffic-log', metavar='FILE',
                        help='append a line per answer: arrival, end, bytes sent, status, path')
    args = parser.parse_args()
    SiteHandler.root = pathlib.Path(args.directory)
    SiteHandler.quiet = args.quiet
    if args.traffic_log:
        SiteHandler.traffic = TrafficLog(args.traffic_log)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), SiteHandler)
    host, port = server.server_address[:2]
    # The same first line as Python's own server, which scripts read the port from.
    print(f'Serving HTTP on {host} port {port} (http://{host}:{port}/) ...', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
