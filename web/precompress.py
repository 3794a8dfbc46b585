#!/usr/bin/env python3
"""Stores every compressible file of the site beside itself compressed: FILE.br (brotli, at
its best setting) and FILE.gz (gzip -9), so that the server sends them without compressing on
each request. A variant that does not come out smaller than the file is not kept. Photos and
fonts are compressed already and are left as they are; the sounds (PCM WAV) shrink a little.

usage: precompress.py SITE_DIR
"""
import gzip
import pathlib
import sys

COMPRESSIBLE = {'.html', '.js', '.mjs', '.css', '.wasm', '.data', '.json', '.webmanifest',
                '.svg', '.txt', '.ico', '.wav'}


def variants(data):
    """(suffix, bytes) of the compressed forms of `data`; brotli only where the module is."""
    out = [('.gz', gzip.compress(data, compresslevel=9, mtime=0))]
    try:
        import brotli
        out.append(('.br', brotli.compress(data, quality=11)))
    except ImportError:
        pass
    return out


def precompress(site):
    site = pathlib.Path(site)
    stored = 0
    for path in sorted(site.rglob('*')):
        if not path.is_file() or path.suffix not in COMPRESSIBLE:
            continue
        data = path.read_bytes()
        for suffix, packed in variants(data):
            target = path.with_name(path.name + suffix)
            if len(packed) < len(data):
                target.write_bytes(packed)
                stored += 1
            elif target.exists():
                target.unlink()
    return stored


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().split('\n')[-1])
    print(f'precompressed: {precompress(sys.argv[1])} files')
