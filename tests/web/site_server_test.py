#!/usr/bin/env python3
"""The web build's serving: the compressed copies made at build time (web/precompress.py),
and the server (web/site-server.py): the precompressed variant the browser accepts, the
content types, the cache headers, revalidation, and nothing outside the site folder."""
import gzip
import http.client
import os
import pathlib
import socket
import tempfile
import time
import threading
import unittest

from web_scripts import load_script

ROOT = pathlib.Path(__file__).resolve().parents[2]
site_server = load_script('site_server', ROOT / 'web' / 'site-server.py')

WASM = b'\0asm' + bytes(range(256)) * 8
FONT_NAME = 'Body-Regular.0123abcdef.woff2'

precompress = load_script('precompress', ROOT / 'web' / 'precompress.py')


class PrecompressTest(unittest.TestCase):
    def test_compressible_files_get_smaller_copies_that_unpack_to_them(self):
        with tempfile.TemporaryDirectory() as site:
            site = pathlib.Path(site)
            (site / 'content').mkdir()
            text = b'var game = "brivolan";\n' * 200
            (site / 'game.js').write_bytes(text)
            (site / 'content' / 'photo.jpg').write_bytes(text)  # photos are left alone
            (site / 'game.data').write_bytes(os.urandom(4096))  # does not compress
            (site / 'game.data.gz').write_bytes(b'from an earlier build')
            precompress.precompress(site)
            self.assertEqual(gzip.decompress((site / 'game.js.gz').read_bytes()), text)
            try:
                import brotli
            except ImportError:
                brotli = None
            if brotli:
                self.assertEqual(brotli.decompress((site / 'game.js.br').read_bytes()), text)
            self.assertLess((site / 'game.js.gz').stat().st_size, len(text) // 10)
            self.assertEqual(sorted(p.name for p in site.rglob('*') if p.is_file()),
                             sorted(['game.js', 'game.js.gz', 'photo.jpg', 'game.data'] +
                                    (['game.js.br'] if brotli else [])))


class SiteServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        site = pathlib.Path(cls.scratch.name) / 'site'
        (site / 'fonts').mkdir(parents=True)
        (site / 'icons').mkdir()
        (site / 'icons' / 'icon-192.png').write_bytes(b'\x89PNG icon')
        (site / 'index.html').write_text('<!doctype html><title>game</title>')
        (site / 'game.wasm').write_bytes(WASM)
        (site / 'game.wasm.br').write_bytes(b'brotli bytes')
        (site / 'game.wasm.gz').write_bytes(gzip.compress(WASM))
        (site / 'fonts' / FONT_NAME).write_bytes(b'wOF2 font')
        # A variant left over from an earlier build: older than its file, never sent.
        (site / 'page.js').write_text('new();')
        (site / 'page.js.br').write_bytes(b'old brotli')
        old = os.stat(site / 'page.js').st_mtime_ns - 10**9
        os.utime(site / 'page.js.br', ns=(old, old))
        (pathlib.Path(cls.scratch.name) / 'secret.txt').write_text('outside the site')
        site_server.SiteHandler.root = site
        site_server.SiteHandler.quiet = True
        cls.server = site_server.http.server.ThreadingHTTPServer(('127.0.0.1', 0),
                                                                 site_server.SiteHandler)
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.scratch.cleanup()

    def get(self, path, method='GET', **headers):
        conn = http.client.HTTPConnection('127.0.0.1', self.server.server_address[1], timeout=10)
        conn.request(method, path, headers=headers)
        resp = conn.getresponse()
        body = resp.read()
        conn.close()
        return resp, body

    def test_sends_the_best_variant_the_browser_accepts(self):
        cases = [
            # Accept-Encoding, the coding sent, the body
            ('gzip, deflate, br', 'br', b'brotli bytes'),
            ('gzip', 'gzip', gzip.compress(WASM)),
            ('br;q=0, gzip;q=0.8', 'gzip', gzip.compress(WASM)),
            ('identity', None, WASM),
            (None, None, WASM),
        ]
        for accepted, coding, body in cases:
            with self.subTest(accepted):
                headers = {'Accept-Encoding': accepted} if accepted else {}
                resp, got = self.get('/game.wasm', **headers)
                self.assertEqual(resp.status, 200)
                self.assertEqual(resp.getheader('Content-Encoding'), coding)
                self.assertEqual(resp.getheader('Content-Type'), 'application/wasm')
                self.assertEqual(resp.getheader('Vary'), 'Accept-Encoding')
                self.assertEqual(int(resp.getheader('Content-Length')), len(body))
                self.assertEqual(got, body)

    def test_a_variant_older_than_its_file_is_not_sent(self):
        resp, body = self.get('/page.js', **{'Accept-Encoding': 'br'})
        self.assertIsNone(resp.getheader('Content-Encoding'))
        self.assertEqual(body, b'new();')

    def test_cache_headers_and_revalidation(self):
        cases = [
            ('/fonts/' + FONT_NAME, 'public, max-age=31536000, immutable', 'font/woff2'),
            ('/', 'no-cache', 'text/html; charset=utf-8'),
            ('/icons/icon-192.png', 'public, max-age=86400', 'image/png'),
            ('/game.wasm', 'no-cache', 'application/wasm'),
        ]
        for path, cache, kind in cases:
            with self.subTest(path):
                resp, body = self.get(path, **{'Accept-Encoding': 'br'})
                self.assertEqual(resp.status, 200)
                self.assertEqual(resp.getheader('Cache-Control'), cache)
                self.assertEqual(resp.getheader('Content-Type'), kind)
                etag = resp.getheader('ETag')
                again, body = self.get(path, **{'Accept-Encoding': 'br', 'If-None-Match': etag})
                self.assertEqual((again.status, body), (304, b''))
        # The plain and the compressed answer are different entities.
        plain, _ = self.get('/game.wasm')
        packed, _ = self.get('/game.wasm', **{'Accept-Encoding': 'br'})
        self.assertNotEqual(plain.getheader('ETag'), packed.getheader('ETag'))
        stale, _ = self.get('/game.wasm', **{'If-None-Match': packed.getheader('ETag')})
        self.assertEqual(stale.status, 200)

    def test_head_answers_with_the_headers_of_get(self):
        resp, _ = self.get('/game.wasm', method='HEAD', **{'Accept-Encoding': 'gzip'})
        self.assertEqual(resp.status, 200)
        self.assertEqual(resp.getheader('Content-Encoding'), 'gzip')
        self.assertEqual(int(resp.getheader('Content-Length')), len(gzip.compress(WASM)))

    def raw(self, request):
        """The whole answer to one request sent as given, as the bytes that came back."""
        with socket.create_connection(('127.0.0.1', self.server.server_address[1]), timeout=10) as s:
            s.sendall(request)
            got = b''
            while chunk := s.recv(65536):
                got += chunk
        return got

    def test_the_traffic_log_counts_every_byte_sent_per_answer(self):
        with tempfile.TemporaryDirectory() as scratch:
            log = pathlib.Path(scratch) / 'traffic.tsv'
            start = time.time()
            traffic = site_server.SiteHandler.traffic = site_server.TrafficLog(log)
            try:
                etag = self.get('/game.wasm', **{'Accept-Encoding': 'br'})[0].getheader('ETag')
                answers = [
                    # path with query, extra headers, the status expected
                    ('/game.wasm?v=1', 'Accept-Encoding: br\r\n', 200),
                    ('/game.wasm', f'Accept-Encoding: br\r\nIf-None-Match: {etag}\r\n', 304),
                    ('/missing.js', '', 404),
                ]
                sizes = [len(self.raw(f'GET {path} HTTP/1.1\r\nHost: x\r\n{extra}'
                                      'Connection: close\r\n\r\n'.encode()))
                         for path, extra, _ in answers]
                end = time.time()
            finally:
                site_server.SiteHandler.traffic = None
                traffic.file.close()
            # An answer to an earlier test may finish after the log was switched on: only the
            # requests that arrived since count.
            lines = [line.split('\t') for line in log.read_text().splitlines()
                     if float(line.split('\t')[0]) >= start]
        self.assertEqual(len(lines), 1 + len(answers))
        for (arrived, done, sent, status, path), (want_path, _, want_status), size in zip(
                lines[1:], answers, sizes):
            with self.subTest(want_path):
                self.assertEqual((path, int(status), int(sent)), (want_path, want_status, size))
                self.assertTrue(start <= float(arrived) <= float(done) <= end)
        # The first answer's body is the brotli copy, and the line counts its headers too.
        self.assertGreater(int(lines[1][2]), len(b'brotli bytes'))

    def test_nothing_outside_the_site_and_nothing_missing(self):
        for path in ['/../secret.txt', '/%2e%2e/secret.txt', '/fonts/..%2f..%2fsecret.txt',
                     '/missing.js', '/game.wasm%00.br']:
            with self.subTest(path):
                resp, body = self.get(path)
                self.assertEqual(resp.status, 404)
                self.assertNotIn(b'outside the site', body)


if __name__ == '__main__':
    unittest.main()
