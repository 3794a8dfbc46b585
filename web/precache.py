#!/usr/bin/env python3
"""Makes a built site ready for offline play, from the files it actually holds.

usage: web/precache.py SITE_DIR

- index.html gets the size of every file of the first load (the program, its package, the
  fonts), so that its progress bar runs over all of their bytes, the size of every file the
  page fetches after the first frame (content/ files outside the levels: the sounds), so that
  it knows them and can tell one that arrived damaged, and the version, which every address
  of the first load carries, so that one start asks for the files of one version;
- SITE_DIR/sw.js is written from web/sw.js with the app shell (every file of the site but the
  photos, the manifest's screenshots and precompressed copies), the photos (content/level_*),
  the SHA-256 of each and a version made of them all.

Running it again on the same files gives the same output; any change of a file, a name or a
size gives a new version.
"""
import hashlib
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FIRST_LOAD = ("game.js", "game.wasm", "game.data")
COMPRESSED = (".gz", ".br", ".zst")
LOAD_LINE = re.compile(r"window\.BRIVOLAN_LOAD = [^;]*;")
LATER_LINE = re.compile(r"window\.BRIVOLAN_LATER = [^;]*;")
PHOTO = re.compile(r"^content/level_[^/]+/")
VERSION_LINE = re.compile(r"window\.BRIVOLAN_VERSION = '[^']*';")
# The page's own scripts, addressed with the version so that each start asks for its own.
SCRIPT_SRC = re.compile(r'src="(web-runtime|page)\.js(\?v=[0-9a-f]*)?"')
# The first load's files the page starts fetching early, addressed as page.js asks for them.
PRELOAD_HREF = re.compile(r'(<link rel="preload" href=")([^"?]+)(\?v=[0-9a-f]*)?"')


def site_files(site):
    for folder, dirs, names in os.walk(site):
        dirs.sort()
        for name in sorted(names):
            full = os.path.join(folder, name)
            yield os.path.relpath(full, site).replace(os.sep, "/")


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 16), b""):
            h.update(block)
    return h.hexdigest()


def precompressed_name(f, present):
    """Whether `f` is the compressed copy of another file of the site."""
    return f.endswith(COMPRESSED) and os.path.splitext(f)[0] in present


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site = argv[1]
    index = os.path.join(site, "index.html")
    files = [f for f in site_files(site) if f != "sw.js"]
    present = set(files)

    sizes = {f: os.path.getsize(os.path.join(site, f))
             for f in files if f in FIRST_LOAD or f.startswith("fonts/")}
    with open(index, encoding="utf-8") as f:
        page = f.read()
    if not LOAD_LINE.search(page):
        print(f"precache: {index} has no 'window.BRIVOLAN_LOAD = ...;' line", file=sys.stderr)
        return 1
    if not LATER_LINE.search(page):
        print(f"precache: {index} has no 'window.BRIVOLAN_LATER = ...;' line", file=sys.stderr)
        return 1
    if not VERSION_LINE.search(page):
        print(f"precache: {index} has no \"window.BRIVOLAN_VERSION = '';\" line", file=sys.stderr)
        return 1
    load = json.dumps(sizes, sort_keys=True, separators=(",", ":"))
    page = LOAD_LINE.sub(lambda _: f"window.BRIVOLAN_LOAD = {load};", page, count=1)
    later = {f: os.path.getsize(os.path.join(site, f)) for f in files
             if f.startswith("content/") and not PHOTO.match(f) and not precompressed_name(f, present)}
    later = json.dumps(later, sort_keys=True, separators=(",", ":"))
    page = LATER_LINE.sub(lambda _: f"window.BRIVOLAN_LATER = {later};", page, count=1)
    # The version is made of the page without its own stamp, so that a second run agrees.
    page = VERSION_LINE.sub("window.BRIVOLAN_VERSION = '';", page, count=1)
    page = SCRIPT_SRC.sub(lambda m: f'src="{m.group(1)}.js"', page)
    page = PRELOAD_HREF.sub(lambda m: f'{m.group(1)}{m.group(2)}"', page)

    shell, photos = [], {}
    for f in files:
        if precompressed_name(f, present) or f.startswith("screens/"):
            continue
        if PHOTO.match(f):
            photos[f] = sha256(os.path.join(site, f))
        elif f == "index.html":
            shell.append([f, hashlib.sha256(page.encode()).hexdigest()])
        else:
            shell.append([f, sha256(os.path.join(site, f))])
    with open(os.path.join(HERE, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    version = hashlib.sha256(json.dumps([shell, sorted(photos.items()), worker]).encode()).hexdigest()[:12]

    page = VERSION_LINE.sub(lambda _: f"window.BRIVOLAN_VERSION = '{version}';", page, count=1)
    page = SCRIPT_SRC.sub(lambda m: f'src="{m.group(1)}.js?v={version}"', page)
    page = PRELOAD_HREF.sub(lambda m: f'{m.group(1)}{m.group(2)}?v={version}"', page)
    with open(index, "w", encoding="utf-8") as f:
        f.write(page)
    for entry in shell:
        if entry[0] == "index.html":
            entry[1] = hashlib.sha256(page.encode()).hexdigest()

    worker = (worker.replace("/*VERSION*/", version)
              .replace("/*SHELL*/[]", json.dumps(shell, separators=(",", ":")))
              .replace("/*PHOTOS*/{}", json.dumps(photos, sort_keys=True, separators=(",", ":"))))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    print(f"precache: version {version}, {len(shell)} shell files, {len(photos)} photos")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
