#!/usr/bin/python3
"""Builds the game's level content from Debian packages and the word sources.

  photos   download the packages named in photos.tsv (apt-get download), unpack them (dpkg-deb),
           crop and scale every photo, write the level button pictures and content/CREDITS.md
  words    check every content-src/level_L/set_S.txt and write the word lists content/level_L/text/
  spell    spell-check every word with the hunspell dictionaries of its language
  verify   check the committed content against the sources, offline: word lists, photo sizes,
           buttons and a credit line for every photo
  sheet    write a contact sheet (PNG, not part of the content) of all photos with their English words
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


def build_words(args):
    failures = 0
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
        log(f"{failures} word sets have problems; their lists were not written")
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
        rows = [r for r in csv.DictReader((line for line in f if not line.startswith("#")), delimiter="\t")]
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


def fit(image):
    """Scales to about LONG_SIDE on the long side, but keeps the short side at MIN_SHORT_SIDE or more."""
    w, h = image.size
    scale = max(LONG_SIDE / max(w, h), MIN_SHORT_SIDE / min(w, h))
    size = (round(w * scale), round(h * scale))
    return image.resize(size, Image.LANCZOS)


def crop(image, box):
    if box in ("", "-"):
        return image
    x, y, w, h = (int(v) for v in box.split(","))
    return image.crop((x, y, x + w, y + h))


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
    cache = os.path.abspath(args.cache)
    for row in rows:
        level, s = int(row["level"]), int(row["set"])
        image = fit(crop(load_member(cache, packages, row), row["crop"]))
        level_dir = os.path.join(REPO, "content", f"level_{level}")
        save_jpeg(image, os.path.join(level_dir, "image", f"{s + 1}_h.jpg"))
        if s == 0:
            save_jpeg(square(image, row.get("button", "-")), os.path.join(level_dir, "button.jpg"))
        log(f"level {level} set {s}: {image.size[0]}x{image.size[1]}")
    write_credits(rows, packages)
    return 0


def write_credits(rows, packages):
    lines = [
        "# Credits",
        "",
        "Brivolan is free software under the GNU General Public License, version 3 or later. The",
        "assets below are shipped with it under their own licences, all of which allow that: public",
        "domain and CC0 (no conditions), CC-BY-2.0, -3.0 and -4.0 (credit the author), CC-BY-SA-4.0",
        "(credit the author and share changes under the same licence; CC-BY-SA-4.0 is one-way",
        "compatible with GPL-3.0), GPL-2.0-or-later, GPL-3.0-or-later and LGPL-3.0 (compatible with",
        "GPL-3.0-or-later).",
        "",
        "## Photos",
        "",
        "The photos were taken from Debian packages, cropped and scaled for phones by",
        "`tools/content-import` (the changes are: cropping, scaling, JPEG re-encoding). The CC-BY-SA",
        "photos (licence CC-BY-SA-4.0 in the table) are, as changed here, shared under CC-BY-SA-4.0 as",
        "well: whoever ships them must keep the author's name, the source and the licence with them.",
        "",
        "| File | Author | Licence | Source | Debian package |",
        "|---|---|---|---|---|",
    ]
    for row in sorted(rows, key=lambda r: (int(r["level"]), int(r["set"]))):
        level, s = int(row["level"]), int(row["set"])
        member = row["path"].split("!")[-1]
        pkg = f"{row['package']} {packages[row['package']]}: `{member}`"
        lines.append(f"| level_{level}/image/{s + 1}_h.jpg | {row['author']} | {row['licence']} | "
                     f"{row['source']} | {pkg} |")
    lines += [
        "",
        "The level buttons `level_L/button.jpg` are square cut-outs of the first photo of each level",
        "and carry its credit.",
        "",
        "## Fonts",
        "",
        "- (to be filled in when the game's fonts are added)",
        "",
        "## Sounds",
        "",
        "- (to be filled in when the game's sounds are added)",
        "",
    ]
    with open(os.path.join(REPO, "content", "CREDITS.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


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
            total_bytes += os.path.getsize(os.path.join(REPO, "content", image))
        except OSError as e:
            problems.append(f"{image}: {e}")
        if f"| {image} |" not in credits:
            problems.append(f"{image}: no credit line in CREDITS.md")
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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["photos", "words", "spell", "verify", "sheet", "all"])
    parser.add_argument("--cache", default=os.path.join(REPO, "build", "content-import-cache"),
                        help="where downloaded and unpacked packages are kept")
    parser.add_argument("--out", default="contact-sheet.png", help="contact sheet file (sheet)")
    parser.add_argument("--lang", default="en", help="language code of the words on the sheet")
    parser.add_argument("--levels-per-page", type=int, default=7)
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
    return photos(args) or build_words(args) or spell(args)


if __name__ == "__main__":
    sys.exit(main())
