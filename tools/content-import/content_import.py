#!/usr/bin/python3
"""Builds the game's level content from Debian packages and the word sources.

  photos   download the packages named in photos.tsv (apt-get download), unpack them (dpkg-deb),
           crop and scale every photo, write the level button pictures and content/CREDITS.md
  words    check every content-src/level_L/set_S.txt and write the word lists content/level_L/text/
  spell    spell-check every word with the hunspell dictionaries of its language
  verify   check the committed content against the sources, offline: word lists, photo sizes,
           buttons and a credit line for every photo
  sheet    write a contact sheet (PNG, not part of the content) of all photos with their English words
  credits  write content/CREDITS.md and content/credits.txt (the credits screen's text) from the tables
  framing  how the board's 2:1 frame holds the photos (--rev REV: those of a git revision)
  sheets   write docs/content/level_L.jpg: each level's photos as the board frames them, with their words
  all      photos, words and spell

Only `photos` needs the network, and only to download packages; the committed content is the output.
Run it with Debian's Python (it needs python3-pil; see scripts/deps/content-import.txt).
"""

import argparse
import csv
import glob
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

import rcc

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = 21
SETS = 5

# Source key, resource file code and hunspell dictionary, in the game's language order.
LANGUAGES = [
    ("e", "en", "en_US"),
    ("f", "fr", "fr_FR"),
    ("r", "ru", "ru_RU"),
    ("s", "sp", "es_ES"),
    ("p", "pt", "pt_PT"),
    ("g", "ge", "de_DE"),
    ("i", "it", "it_IT"),
]

# The first levels must stay on one-letter tiles, which the board uses up to this many letters.
EASY_LEVELS = 5
ONE_LETTER_TILE_LIMIT = 25
MIN_LETTERS, MAX_LETTERS = 3, 12
# A word may be in at most this share of a language's word sets (see content-src/README.md).
MAX_SET_SHARE = 0.10
ALLOW_DIR = os.path.join(REPO, "content-src", "allow")

LONG_SIDE = 1080
MIN_SHORT_SIDE = 640
JPEG_QUALITY = 80
BUTTON_SIZE = 256


def log(msg):
    print(msg, file=sys.stderr)


# ---------------------------------------------------------------- words


def upper_word(word):
    """The stored form of a source word: upper case, German ß as SS, Russian Ё as Е."""
    w = word.strip().replace("ß", "ss").upper()
    return w.replace("Ё", "Е")


def read_source(path):
    """Returns {key: [words]} of one word-set source, and a list of problems found."""
    words = {key: [] for key, _, _ in LANGUAGES}
    problems = []
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        return words, [f"{path}: cannot read ({e})"]
    for number, line in enumerate(text.split("\n"), 1):
        line = line.strip()
        if not line:
            continue
        key, sep, word = line.partition(":")
        if not sep or key not in words:
            problems.append(f"{path}:{number}: unknown language key in '{line}'")
            continue
        words[key].append(word.strip())
    return words, problems


def check_words(level, words):
    """Problems of one word set's words per language (the rules the game's boards rely on)."""
    problems = []
    for key, code, _ in LANGUAGES:
        stored = [upper_word(w) for w in words[key]]
        if not 3 <= len(stored) <= 9:
            problems.append(f"{code}: {len(stored)} words (3 to 9 needed)")
        seen = set()
        for w in stored:
            if not w.isalpha():
                problems.append(f"{code}: '{w}' holds something other than letters")
            if not MIN_LETTERS <= len(w) <= MAX_LETTERS:
                problems.append(f"{code}: '{w}' has {len(w)} letters ({MIN_LETTERS} to {MAX_LETTERS} needed)")
            if w in seen:
                problems.append(f"{code}: '{w}' twice")
            seen.add(w)
        total = sum(len(w) for w in stored)
        if level < EASY_LEVELS and total > ONE_LETTER_TILE_LIMIT:
            problems.append(f"{code}: {total} letters, more than {ONE_LETTER_TILE_LIMIT} on an early level")
    return problems


def all_sources():
    for level in range(LEVELS):
        for s in range(SETS):
            yield level, s, os.path.join(REPO, "content-src", f"level_{level}", f"set_{s + 1}.txt")


def frequent_words(sources):
    """Problems for words that are in more than MAX_SET_SHARE of a language's word sets."""
    problems = []
    limit = int(MAX_SET_SHARE * len(sources))
    for key, code, _ in LANGUAGES:
        sets_of = {}
        for words in sources:
            for w in {upper_word(w) for w in words[key]}:
                sets_of[w] = sets_of.get(w, 0) + 1
        for w, count in sorted(sets_of.items(), key=lambda item: -item[1]):
            if count > limit:
                problems.append(f"{code}: '{w}' is in {count} of {len(sources)} word sets (at most {limit})")
    return problems


def build_words(args):
    failures = 0
    sources = [read_source(path)[0] for _, _, path in all_sources()]
    for p in frequent_words(sources):
        failures += 1
        log(p)
    for level, s, path in all_sources():
        words, problems = read_source(path)
        problems += check_words(level, words)
        if problems:
            failures += 1
            for p in problems:
                log(f"level {level} set {s}: {p}")
            continue
        out_dir = os.path.join(REPO, "content", f"level_{level}", "text")
        os.makedirs(out_dir, exist_ok=True)
        number = SETS * level + s + 1
        for key, code, _ in LANGUAGES:
            text = ",".join(upper_word(w) for w in words[key])
            with open(os.path.join(out_dir, f"{code}_{number}.txt"), "w", encoding="utf-8", newline="") as f:
                f.write(text)
    if failures:
        log(f"{failures} problems; the lists of the word sets with problems were not written")
        return 1
    log(f"wrote the word lists of {LEVELS * SETS} word sets")
    return 0


def spelling_variants(key, word):
    """Spellings a dictionary may know for a source word: capitalised German nouns, ß for SS
    and Ё for Е (the game writes both the plain way)."""
    forms = {word}
    if key == "g":
        for i in [m.start() for m in re.finditer("ss", word)]:
            forms.add(word[:i] + "ß" + word[i + 2:])
        forms |= {w[:1].upper() + w[1:] for w in forms}
    if key == "r":
        positions = [i for i, c in enumerate(word) if c == "е"][:4]
        for mask in range(1, 1 << len(positions)):
            w = list(word)
            for bit, i in enumerate(positions):
                if mask & (1 << bit):
                    w[i] = "ё"
            forms.add("".join(w))
    return forms


def hunspell_known(dictionary, forms):
    """The subset of forms that hunspell accepts, or None when the dictionary is missing."""
    if not shutil.which("hunspell") or not os.path.exists(f"/usr/share/hunspell/{dictionary}.dic"):
        return None
    forms = sorted(forms)
    run = subprocess.run(["hunspell", "-d", dictionary, "-l"], input="\n".join(forms) + "\n",
                         capture_output=True, text=True, encoding="utf-8")
    rejected = set(run.stdout.split())
    return {f for f in forms if f not in rejected}


def read_allow_list(code):
    """The words of content-src/allow/<code>.txt in their stored form, and the lines without a
    reason. Each line is a word, then '#' and why the word is correct."""
    words, problems = set(), []
    path = os.path.join(ALLOW_DIR, f"{code}.txt")
    if not os.path.exists(path):
        return words, problems
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            word, _, reason = line.partition("#")
            word = word.strip()
            if not word.isalpha() or not reason.strip():
                problems.append(f"{path}:{number}: '{line}' needs one word, then '#' and its reason")
                continue
            words.add(upper_word(word))
    return words, problems


def spell(args):
    by_lang = {key: {} for key, _, _ in LANGUAGES}
    for level, s, path in all_sources():
        words, problems = read_source(path)
        for p in problems:
            log(p)
        for key in by_lang:
            for w in words[key]:
                by_lang[key].setdefault(w.lower(), []).append(f"{level}/{s}")
    bad = 0
    for key, code, dictionary in LANGUAGES:
        allowed, problems = read_allow_list(code)
        for p in problems:
            bad += 1
            log(p)
        variants = {w: spelling_variants(key, w) for w in by_lang[key] if upper_word(w) not in allowed}
        known = hunspell_known(dictionary, set().union(*variants.values()) if variants else set())
        if known is None:
            log(f"{code}: dictionary {dictionary} not installed, spelling not checked")
            continue
        for w, forms in sorted(variants.items()):
            if not forms & known:
                bad += 1
                log(f"{code}: '{w}' unknown to {dictionary} (sets {', '.join(by_lang[key][w])})")
    log("spelling: all words known" if not bad else f"spelling: {bad} unknown words")
    return 1 if bad else 0


# ---------------------------------------------------------------- photos


def read_table(name):
    with open(os.path.join(HERE, name), encoding="utf-8", newline="") as f:
        rows = [r for r in csv.DictReader((line for line in f if not line.startswith("#")), delimiter="\t",
                                          quoting=csv.QUOTE_NONE)]
    return rows


def fetch_package(cache, package, version):
    """Unpacks package (pinned version) into the cache, downloading it if needed."""
    root = os.path.join(cache, package)
    if os.path.isdir(root):
        return root
    debs = os.path.join(cache, "debs")
    os.makedirs(debs, exist_ok=True)
    found = glob.glob(os.path.join(debs, f"{package}_*.deb"))
    if not found:
        subprocess.run(["apt-get", "download", f"{package}={version}"], cwd=debs, check=True)
        found = glob.glob(os.path.join(debs, f"{package}_*.deb"))
    tmp = root + ".part"
    shutil.rmtree(tmp, ignore_errors=True)
    subprocess.run(["dpkg-deb", "-x", found[0], tmp], check=True)
    os.rename(tmp, root)
    return root


def load_member(cache, packages, row):
    """Opens the picture a record names: a file of a package, or a file inside a Qt bundle of it."""
    root = fetch_package(cache, row["package"], packages[row["package"]])
    member, _, inner = row["path"].partition("!")
    path = os.path.join(root, member)
    if inner:
        with open(path, "rb") as f:
            data = rcc.Rcc(f.read()).read(inner)
        name = inner
    else:
        with open(path, "rb") as f:
            data = f.read()
        name = member
    if name.endswith(".svg"):
        with tempfile.TemporaryDirectory() as tmp:
            svg = os.path.join(tmp, "in.svg")
            png = os.path.join(tmp, "out.png")
            with open(svg, "wb") as f:
                f.write(data)
            subprocess.run(["rsvg-convert", "-w", str(LONG_SIDE), svg, "-o", png], check=True)
            return Image.open(png).convert("RGB")
    return Image.open(io.BytesIO(data)).convert("RGB")


def readme_blocks(text):
    """The records of an upstream README ("Copyright:", "License:", "Source:", "Comments:" and
    "Files:", whose names may follow on the next lines), as dicts with a list under "Files"."""
    blocks, block, key = [], {}, None
    for line in text.splitlines() + [""]:
        if not line.strip():
            if block:
                blocks.append(block)
            block, key = {}, None
            continue
        name, sep, value = line.partition(":")
        if sep and name.strip() in ("Copyright", "License", "Source", "Comments", "Files"):
            key = name.strip()
            if key == "Files":
                block.setdefault("Files", []).extend(value.split())
            else:
                block[key] = value.strip()
        elif key == "Files":
            block["Files"].extend(line.split())
    return blocks


def upstream_changes(cache, packages, row):
    """The changes the upstream README of a photo records ("cropping, sharpening"), for photos
    taken from a Qt bundle whose folder carries such a README; None where there is none."""
    member, _, inner = row["path"].partition("!")
    if not inner:
        return None
    root = fetch_package(cache, row["package"], packages[row["package"]])
    with open(os.path.join(root, member), "rb") as f:
        bundle = rcc.Rcc(f.read())
    names = {name for name, _ in bundle.files()}
    folder = os.path.dirname(inner)
    while folder and folder + "/README" not in names:
        folder = os.path.dirname(folder)
    if not folder:
        return None
    relative = os.path.relpath(inner, folder)
    for block in readme_blocks(bundle.read(folder + "/README").decode("utf-8", "replace")):
        if relative in block.get("Files", []):
            return block.get("Comments") or None
    return None


def fit(image):
    """Scales to about LONG_SIDE on the long side, but keeps the short side at MIN_SHORT_SIDE or more."""
    w, h = image.size
    scale = max(LONG_SIDE / max(w, h), MIN_SHORT_SIDE / min(w, h))
    size = (round(w * scale), round(h * scale))
    return image.resize(size, Image.LANCZOS)


# The board frames a photo whole (contain fit), so every photo is cut at import to the region that
# holds its answers, at a landscape aspect the frame shows well: 4:3 to 2:1, with 1 % of slack
# for boxes rounded to whole pixels.
MIN_ASPECT = 4 / 3
MAX_ASPECT = 2.0
ASPECT_SLACK = 0.01


class CropError(ValueError):
    pass


def aspect_problem(width, height):
    """Why a picture of this size does not suit the board's frame, or None when it does."""
    if width <= 0 or height <= 0:
        return f"{width}x{height} is empty"
    ratio = width / height
    if ratio < MIN_ASPECT * (1 - ASPECT_SLACK):
        return f"{width}x{height} is narrower than 4:3"
    if ratio > MAX_ASPECT * (1 + ASPECT_SLACK):
        return f"{width}x{height} is wider than 2:1"
    return None


def parse_box(text):
    """The crop box "x,y,w,h" of a record as four integers; every photo must have one."""
    text = (text or "").strip()
    if text in ("", "-"):
        raise CropError("no crop box: give the region that holds every answer, x,y,w,h")
    parts = text.split(",")
    try:
        x, y, w, h = (int(v) for v in parts)
    except ValueError:
        raise CropError(f"crop box '{text}' is not four whole numbers x,y,w,h") from None
    if x < 0 or y < 0 or w <= 0 or h <= 0:
        raise CropError(f"crop box '{text}' has a negative origin or an empty size")
    problem = aspect_problem(w, h)
    if problem:
        raise CropError(f"crop box '{text}': {problem} (4:3 to 2:1 needed)")
    return x, y, w, h


def crop(image, text):
    """Cuts the record's crop box out of the source picture, which must hold the whole box."""
    x, y, w, h = parse_box(text)
    if x + w > image.size[0] or y + h > image.size[1]:
        raise CropError(f"crop box '{text}' reaches outside the {image.size[0]}x{image.size[1]} picture")
    return image.crop((x, y, x + w, y + h))


def is_whole(box, size):
    return box == (0, 0, size[0], size[1])


def save_jpeg(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, "JPEG", quality=JPEG_QUALITY, optimize=True, progressive=True)


def square(image, box):
    """The level button: a square cut-out, centred unless the record gives "x,y,side"."""
    w, h = image.size
    if box in ("", "-"):
        side = min(w, h)
        left, top = (w - side) // 2, (h - side) // 2
    else:
        left, top, side = (int(v) for v in box.split(","))
    return image.crop((left, top, left + side, top + side)).resize((BUTTON_SIZE, BUTTON_SIZE), Image.LANCZOS)


def photos(args):
    packages = {r["package"]: r["version"] for r in read_table("packages.tsv")}
    rows = read_table("photos.tsv")
    seen = {(int(r["level"]), int(r["set"])) for r in rows}
    missing = [(lv, s) for lv in range(LEVELS) for s in range(SETS) if (lv, s) not in seen]
    if missing or len(rows) != LEVELS * SETS:
        log(f"photos.tsv must hold one record per word set; missing {missing}")
        return 1
    bad_boxes = []
    for row in rows:
        try:
            parse_box(row["crop"])
        except CropError as e:
            bad_boxes.append(f"level {row['level']} set {row['set']}: {e}")
    if bad_boxes:
        for problem in bad_boxes:
            log(problem)
        return 1
    cache = os.path.abspath(args.cache)
    for row in rows:
        level, s = int(row["level"]), int(row["set"])
        source = load_member(cache, packages, row)
        try:
            image = fit(crop(source, row["crop"]))
        except CropError as e:
            log(f"level {level} set {s}: {e}")
            return 1
        recorded = row.get("size", "")
        if recorded != f"{source.size[0]}x{source.size[1]}":
            log(f"level {level} set {s}: the picture is {source.size[0]}x{source.size[1]}, the record says "
                f"'{recorded}': check the crop box against the new picture, then correct the size")
            return 1
        noted = upstream_changes(cache, packages, row)
        if noted and noted != row.get("upstream changes"):
            log(f"level {level} set {s}: the upstream README records the changes '{noted}', the record "
                f"'{row.get('upstream changes')}'")
            return 1
        level_dir = os.path.join(REPO, "content", f"level_{level}")
        save_jpeg(image, os.path.join(level_dir, "image", f"{s + 1}_h.jpg"))
        if s == 0:
            save_jpeg(square(image, row.get("button", "-")), os.path.join(level_dir, "button.jpg"))
        log(f"level {level} set {s}: {image.size[0]}x{image.size[1]}")
    write_credits(rows, packages)
    return 0


# Licences of the shipped assets: the name credits show and the address of the licence text.
LICENCES = {
    "public domain": ("Public domain (no conditions)", "https://creativecommons.org/publicdomain/mark/1.0/"),
    "CC0-1.0": ("CC0 1.0 (public domain dedication)", "https://creativecommons.org/publicdomain/zero/1.0/"),
    "CC-BY-2.0": ("CC BY 2.0", "https://creativecommons.org/licenses/by/2.0/"),
    "CC-BY-3.0": ("CC BY 3.0", "https://creativecommons.org/licenses/by/3.0/"),
    "CC-BY-4.0": ("CC BY 4.0", "https://creativecommons.org/licenses/by/4.0/"),
    "CC-BY-SA-3.0": ("CC BY-SA 3.0", "https://creativecommons.org/licenses/by-sa/3.0/"),
    "CC-BY-SA-4.0": ("CC BY-SA 4.0", "https://creativecommons.org/licenses/by-sa/4.0/"),
    "GPL-2.0-or-later": ("GNU GPL 2.0 or later", "https://www.gnu.org/licenses/old-licenses/gpl-2.0.html"),
    "GPL-3.0-or-later": ("GNU GPL 3.0 or later", "https://www.gnu.org/licenses/gpl-3.0.html"),
    "LGPL-3.0": ("GNU LGPL 3.0", "https://www.gnu.org/licenses/lgpl-3.0.html"),
    "OFL-1.1": ("SIL Open Font License 1.1", "https://openfontlicense.org/open-font-license-official-text/"),
    "Apache-2.0": ("Apache License 2.0", "https://www.apache.org/licenses/LICENSE-2.0"),
}

# The KDE wallpapers state two licences: each wallpaper's metadata.json says LGPLv3 (the
# author's own statement, which we follow); the package's Debian copyright file says GPL-2+.
KDE_LICENCE_NOTE = ("the licence the wallpaper's own metadata.json states, followed here; Debian's "
                    "copyright file of plasma-workspace-wallpapers lists GPL-2.0-or-later")


def licence_line(row):
    name, uri = LICENCES[row["licence"]]
    if row.get("package") == "plasma-workspace-wallpapers":
        return f"{name}, {uri} ({KDE_LICENCE_NOTE})"
    return f"{name}, {uri}"


def fitted_size(width, height):
    scale = max(LONG_SIDE / max(width, height), MIN_SHORT_SIDE / min(width, height))
    return round(width * scale), round(height * scale)


def our_photo_changes(row):
    """What the import does to a photo, from its record alone: the cut, the scale, the format."""
    x, y, w, h = parse_box(row["crop"])
    sw, sh = (int(v) for v in row["size"].split("x"))
    out = fitted_size(w, h)
    cut = ("kept whole" if (x, y, w, h) == (0, 0, sw, sh)
           else f"cropped to {w}x{h} at {x},{y} of the {sw}x{sh} original")
    changes = f"{cut}; scaled to {out[0]}x{out[1]}; saved as JPEG (quality {JPEG_QUALITY})"
    if int(row["set"]) == 0:
        changes += f"; its square cut-out is the level's button ({BUTTON_SIZE} px)"
    return changes


def credit_entries(rows, packages, assets):
    """Every attributed asset as one record: what it is, author, licence, source, the Debian
    package it came from and the changes made upstream and here."""
    entries = []
    for row in sorted(rows, key=lambda r: (int(r["level"]), int(r["set"]))):
        level, s = int(row["level"]), int(row["set"])
        member = row["path"].split("!")[-1]
        entries.append({
            "file": f"level_{level}/image/{s + 1}_h.jpg",
            "title": f"Photo: level {level + 1}, word set {s + 1}",
            "author": row["author"],
            "licence": licence_line(row),
            "source": row["source"],
            "package": f"{row['package']} {packages[row['package']]}: {member}",
            "upstream": row["upstream changes"],
            "ours": our_photo_changes(row),
        })
    for asset in assets:
        name, uri = LICENCES[asset["licence"]]
        entries.append({
            "file": asset["file"],
            "title": asset["title"],
            "author": asset["author"],
            "licence": f"{name}, {uri}",
            "source": asset["source"],
            "package": asset["package"],
            "upstream": asset["upstream changes"],
            "ours": asset["our changes"],
        })
    return entries


# Authors' names in a script the game's fonts lack, as the credits screen writes them (CREDITS.md
# keeps the name as the source gives it).
SHOWN_NAMES = {
    "טל שמע": "Tal Shema (written in Hebrew at the source)",
}


def credits_text(entries):
    """The credits screen's text: one record per asset, separated by blank lines, the first line
    its heading and the others "Label: value"."""
    blocks = ["Brivolan\nGame: GNU GPL 3.0 or later, https://www.gnu.org/licenses/gpl-3.0.html\n"
              "The photos, fonts and sounds below keep their own licences."]
    for e in entries:
        author = SHOWN_NAMES.get(e["author"], e["author"])
        lines = [e["title"], f"Author: {author}", f"Licence: {e['licence']}", f"Source: {e['source']}"]
        if e["package"] not in ("", "-"):
            lines.append(f"Debian package: {e['package']}")
        if e["upstream"] not in ("", "-"):
            lines.append(f"Changed upstream: {e['upstream']}")
        if e["ours"] not in ("", "-"):
            lines.append(f"Changed here: {e['ours']}")
        blocks.append("\n".join(lines))
    return "\n\n".join(blocks) + "\n"


def credits_markdown(entries):
    cell = lambda text: text.replace("|", "\\|")
    lines = [
        "# Credits",
        "",
        "Brivolan is free software under the GNU General Public License, version 3 or later",
        "(https://www.gnu.org/licenses/gpl-3.0.html). The assets below ship with it under their own",
        "licences, all of which allow that. Public domain and CC0 assets need no credit and are listed",
        "all the same. CC BY and CC BY-SA assets are credited with their author, source, licence and",
        "changes; the CC BY-SA photos (3.0 and 4.0) are, as changed here, shared under the licence of",
        "their original. The photos are shipped beside the program as separate works, each under its",
        "own licence; GPL-2.0-or-later and LGPL-3.0 assets also ship under the GPL-3.0-or-later of",
        "the game.",
        "",
        "The KDE Plasma wallpapers state two licences: each wallpaper's own `metadata.json` says",
        "LGPLv3, while Debian's copyright file of `plasma-workspace-wallpapers` says GPL-2+. We follow",
        "the LGPL-3.0 that their authors gave; either allows shipping them with the game.",
        "",
        "The game shows the same list on its credits screen (start screen, *credits*); both are",
        "written from `tools/content-import/photos.tsv` and `assets.tsv` by",
        "`tools/content-import/content_import.py credits`, so they cannot drift apart.",
        "",
        "## Photos",
        "",
        "Taken from Debian packages and prepared for phones by `tools/content-import`: each is cut to",
        "the crop box of its record (the region that holds its words), scaled and saved as JPEG.",
        "",
        "| File | Author | Licence | Source | Debian package | Changed upstream | Changed here |",
        "|---|---|---|---|---|---|---|",
    ]
    photos = [e for e in entries if e["file"].startswith("level_")]
    others = [e for e in entries if not e["file"].startswith("level_")]
    for e in photos:
        lines.append("| " + " | ".join(cell(v) for v in (
            e["file"], e["author"], e["licence"], e["source"], f"`{e['package']}`", e["upstream"], e["ours"])) + " |")
    lines += ["", "The level buttons `level_L/button.jpg` are square cut-outs of the first photo of each level",
              "and carry its credit.", "", "## Fonts and sounds", "",
              "| File | What | Author | Licence | Source | Debian package | Changed upstream | Changed here |",
              "|---|---|---|---|---|---|---|---|"]
    for e in others:
        lines.append("| " + " | ".join(cell(v) for v in (
            e["file"], e["title"], e["author"], e["licence"], e["source"], e["package"], e["upstream"], e["ours"])) + " |")
    lines.append("")
    return "\n".join(lines)


def write_credits(rows, packages):
    entries = credit_entries(rows, packages, read_table("assets.tsv"))
    with open(os.path.join(REPO, "content", "CREDITS.md"), "w", encoding="utf-8") as f:
        f.write(credits_markdown(entries))
    with open(os.path.join(REPO, "content", "credits.txt"), "w", encoding="utf-8", newline="") as f:
        f.write(credits_text(entries))


def credits(args):
    """Writes content/CREDITS.md and content/credits.txt from the tables alone (no network)."""
    packages = {r["package"]: r["version"] for r in read_table("packages.tsv")}
    try:
        write_credits(read_table("photos.tsv"), packages)
    except (CropError, KeyError, ValueError) as e:
        log(f"credits: {e}")
        return 1
    log("wrote content/CREDITS.md and content/credits.txt")
    return 0


def verify(args):
    problems = []
    with open(os.path.join(REPO, "content", "CREDITS.md"), encoding="utf-8") as f:
        credits = f.read()
    total_bytes = 0
    for level, s, path in all_sources():
        words, errors = read_source(path)
        problems += [f"level {level} set {s}: {e}" for e in errors + check_words(level, words)]
        number = SETS * level + s + 1
        for key, code, _ in LANGUAGES:
            built = os.path.join(REPO, "content", f"level_{level}", "text", f"{code}_{number}.txt")
            want = ",".join(upper_word(w) for w in words[key])
            try:
                with open(built, encoding="utf-8", newline="") as f:
                    have = f.read()
            except OSError:
                have = None
            if have != want:
                problems.append(f"{built}: does not match its source (run 'words')")
        image = f"level_{level}/image/{s + 1}_h.jpg"
        try:
            with Image.open(os.path.join(REPO, "content", image)) as im:
                w, h = im.size
                if im.format != "JPEG" or max(w, h) < LONG_SIDE or min(w, h) < MIN_SHORT_SIDE:
                    problems.append(f"{image}: {im.format} {w}x{h}")
                shape = aspect_problem(w, h)
                if shape:
                    problems.append(f"{image}: {shape}; the board frames 4:3 to 2:1 (run 'photos')")
            total_bytes += os.path.getsize(os.path.join(REPO, "content", image))
        except OSError as e:
            problems.append(f"{image}: {e}")
        if f"| {image} |" not in credits:
            problems.append(f"{image}: no credit line in CREDITS.md")
    rows = read_table("photos.tsv")
    for row in rows:
        name = f"level_{row['level']}/image/{int(row['set']) + 1}_h.jpg"
        try:
            parse_box(row["crop"])
            want = fitted_size(*parse_box(row["crop"])[2:])
            with Image.open(os.path.join(REPO, "content", name)) as im:
                if im.size != want:
                    problems.append(f"{name}: {im.size[0]}x{im.size[1]}, its record gives {want[0]}x{want[1]} "
                                    "(run 'photos')")
        except CropError as e:
            problems.append(f"photos.tsv level {row['level']} set {row['set']}: {e}")
        except OSError:
            pass  # reported with the photos above
    packages = {r["package"]: r["version"] for r in read_table("packages.tsv")}
    try:
        entries = credit_entries(rows, packages, read_table("assets.tsv"))
        for file, text in (("CREDITS.md", credits_markdown(entries)), ("credits.txt", credits_text(entries))):
            try:
                with open(os.path.join(REPO, "content", file), encoding="utf-8", newline="") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                problems.append(f"content/{file}: does not match the tables (run 'credits')")
    except (CropError, KeyError, ValueError) as e:
        problems.append(f"credits: {e}")
    for level in range(LEVELS):
        button = os.path.join(REPO, "content", f"level_{level}", "button.jpg")
        try:
            with Image.open(button) as im:
                if im.size != (BUTTON_SIZE, BUTTON_SIZE):
                    problems.append(f"{button}: {im.size}")
        except OSError as e:
            problems.append(f"{button}: {e}")
    for p in problems:
        log(p)
    log(f"photos: {total_bytes / 1e6:.1f} MB in all; {len(problems)} problems")
    return 1 if problems else 0


# ---------------------------------------------------------------- contact sheet


def sheet(args):
    font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    font = ImageFont.truetype(font_path, 15) if os.path.exists(font_path) else ImageFont.load_default()
    cell_w, cell_h, text_h = 360, 240, 44
    lang = args.lang
    key = next(k for k, c, _ in LANGUAGES if c == lang)
    cols = SETS
    pages = []
    for first in range(0, LEVELS, args.levels_per_page):
        levels = range(first, min(LEVELS, first + args.levels_per_page))
        page = Image.new("RGB", (cols * cell_w, len(levels) * (cell_h + text_h)), "white")
        draw = ImageDraw.Draw(page)
        for row, level in enumerate(levels):
            for s in range(SETS):
                x, y = s * cell_w, row * (cell_h + text_h)
                path = os.path.join(REPO, "content", f"level_{level}", "image", f"{s + 1}_h.jpg")
                if os.path.exists(path):
                    im = Image.open(path)
                    im.thumbnail((cell_w - 6, cell_h - 6))
                    page.paste(im, (x + (cell_w - im.size[0]) // 2, y + (cell_h - im.size[1]) // 2))
                words, _ = read_source(os.path.join(REPO, "content-src", f"level_{level}", f"set_{s + 1}.txt"))
                label = f"{level}.{s} " + " ".join(upper_word(w) for w in words[key])
                lines, line = [], ""
                for part in label.split():
                    if len(line) + len(part) > 40:
                        lines.append(line)
                        line = ""
                    line = f"{line} {part}".strip()
                lines.append(line)
                draw.text((x + 4, y + cell_h), "\n".join(lines[:2]), fill="black", font=font)
        pages.append(page)
    base, ext = os.path.splitext(args.out)
    for n, page in enumerate(pages):
        out = args.out if len(pages) == 1 else f"{base}_{n + 1}{ext}"
        page.save(out)
        log(f"wrote {out}")
    return 0


# The board's photo frame at the reference screen (1080 x 1920) is about 2:1; a contact sheet cell
# shows each photo the way the board does: whole, centred in such a frame.
SHEET_FRAME = (480, 240)
SHEET_BACKGROUND = (44, 62, 110)


def level_sheets(args):
    """One small JPEG per level, docs/content/level_L.jpg, of its five photos as the board frames
    them, each labelled level.set (the word source's numbering) and its English words."""
    font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    font = ImageFont.truetype(font_path, 15) if os.path.exists(font_path) else ImageFont.load_default()
    out_dir = args.out_dir
    os.makedirs(out_dir, exist_ok=True)
    fw, fh = SHEET_FRAME
    pad, text_h, cols = 8, 40, 2
    rows = (SETS + cols - 1) // cols
    for level in range(LEVELS):
        page = Image.new("RGB", (cols * (fw + pad) + pad, rows * (fh + text_h + pad) + pad), "white")
        draw = ImageDraw.Draw(page)
        for s in range(SETS):
            x = pad + (s % cols) * (fw + pad)
            y = pad + (s // cols) * (fh + text_h + pad)
            draw.rectangle((x, y, x + fw - 1, y + fh - 1), fill=SHEET_BACKGROUND)
            path = os.path.join(REPO, "content", f"level_{level}", "image", f"{s + 1}_h.jpg")
            with Image.open(path) as im:
                photo = im.convert("RGB")
            scale = min(fw / photo.size[0], fh / photo.size[1])
            size = (max(1, round(photo.size[0] * scale)), max(1, round(photo.size[1] * scale)))
            photo = photo.resize(size, Image.LANCZOS)
            page.paste(photo, (x + (fw - size[0]) // 2, y + (fh - size[1]) // 2))
            words, _ = read_source(os.path.join(REPO, "content-src", f"level_{level}", f"set_{s + 1}.txt"))
            label = f"{level}.{s + 1}  " + " ".join(upper_word(w) for w in words["e"])
            lines, line = [], ""
            for part in label.split(" "):
                if line and len(line) + 1 + len(part) > 52:
                    lines.append(line)
                    line = ""
                line = f"{line} {part}" if line else part
            lines.append(line)
            draw.text((x + 2, y + fh + 2), "\n".join(lines[:2]), fill="black", font=font)
        out = os.path.join(out_dir, f"level_{level}.jpg")
        page.save(out, "JPEG", quality=75, optimize=True)
        log(f"wrote {out}")
    return 0


def framing(args):
    """How the board's frame (about 2:1) holds the shipped photos, whole: photos narrower than
    4:3, the mean and the worst share of the frame a photo fills, and the photos filling less
    than 60 %. With --rev, the photos of that git revision instead of the working tree."""
    shares, narrow = [], 0
    for level, s, _ in all_sources():
        name = f"content/level_{level}/image/{s + 1}_h.jpg"
        if args.rev:
            data = subprocess.run(["git", "-C", REPO, "show", f"{args.rev}:{name}"], capture_output=True,
                                  check=True).stdout
        else:
            with open(os.path.join(REPO, name), "rb") as f:
                data = f.read()
        w, h = Image.open(io.BytesIO(data)).size
        narrow += w / h < MIN_ASPECT * (1 - ASPECT_SLACK)
        shares.append(min(w / h / 2, 2 / (w / h)))
    print(f"{args.rev or 'working tree'}: {len(shares)} photos, {narrow} narrower than 4:3; share of a 2:1 "
          f"frame filled: mean {sum(shares) / len(shares):.3f}, worst {min(shares):.3f}, "
          f"{sum(1 for x in shares if x < 0.6)} below 0.6")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["photos", "words", "spell", "verify", "sheet", "sheets", "credits", "framing", "all"])
    parser.add_argument("--cache", default=os.path.join(REPO, "build", "content-import-cache"),
                        help="where downloaded and unpacked packages are kept")
    parser.add_argument("--out", default="contact-sheet.png", help="contact sheet file (sheet)")
    parser.add_argument("--lang", default="en", help="language code of the words on the sheet")
    parser.add_argument("--levels-per-page", type=int, default=7)
    parser.add_argument("--rev", default="", help="git revision whose photos to measure (framing)")
    parser.add_argument("--out-dir", default=os.path.join(REPO, "docs", "content"),
                        help="where the per-level contact sheets go (sheets)")
    args = parser.parse_args()
    if args.command == "photos":
        return photos(args)
    if args.command == "words":
        return build_words(args)
    if args.command == "spell":
        return spell(args)
    if args.command == "verify":
        return verify(args)
    if args.command == "sheet":
        return sheet(args)
    if args.command == "sheets":
        return level_sheets(args)
    if args.command == "credits":
        return credits(args)
    if args.command == "framing":
        return framing(args)
    return photos(args) or build_words(args) or spell(args)


if __name__ == "__main__":
    sys.exit(main())
