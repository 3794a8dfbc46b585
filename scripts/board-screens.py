#!/usr/bin/python3
"""Pictures of the board for docs/screens/: a few word sets in three languages, with standard
and big tiles, on a 9:16 and a 9:20 phone, each with its first word solved and one square of
the second word bought. Run from the project's root after building the game and the save tool:

    /usr/bin/python3 scripts/board-screens.py [BUILD_DIR]

BUILD_DIR (default build/ci) holds `brivolan` and `tools/brivolan-save/brivolan-save`. The
pictures are written as JPEG at half size (python3-pil), with an index page docs/screens/board.md.
"""
import json
import pathlib
import subprocess
import sys
import tempfile

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "docs" / "screens"
# (level, word set), 0-based, as the content folders number them.
SETS = [(0, 0), (11, 4), (20, 1), (20, 2)]
LANGUAGES = {"en": 0, "ru": 2, "de": 5}
TILES = {"standard": 0, "big": 1}
SIZES = ["1080x1920", "1080x2400"]


def record(level, word_set, language, tiles):
    empty = [[] for _ in range(7)]
    def slot(values):
        lists = [list(x) for x in empty]
        lists[language] = values
        return lists
    levels = [0] * 7
    levels[language] = level
    sets = [0] * 7
    sets[language] = word_set
    return {
        "progress_ended_levels": levels, "nextWords": sets,
        "indexTakeHintSmall": slot([1]), "iTHS": slot([0]),
        "indexSolvedWords": slot([0]), "indexTakeHint": slot([]),
        "falseName": [[] for _ in range(7)], "languageCount": language,
        "sizeTiles": tiles, "sound": True, "rate": True, "coins": 500,
    }


def shoot(build, level, word_set, code, tiles_name, size):
    language, tiles = LANGUAGES[code], TILES[tiles_name]
    with tempfile.TemporaryDirectory(prefix="brivolan-screens-") as data:
        data = pathlib.Path(data)
        (data / "record.json").write_text(json.dumps(record(level, word_set, language, tiles)))
        subprocess.run([str(build / "tools" / "brivolan-save" / "brivolan-save"), "write",
                        str(data / "record.json"), str(data / "brivolan.kelmorgame")], check=True)
        shot = data / "shot.png"
        # The rules open on the first word set of the game: closed first.
        rules = "key back\n" if (level, word_set) == (0, 0) else ""
        script = f"{rules}wait 1\nshot {shot}\n"
        subprocess.run([str(build / "brivolan"), "--headless", "--seed", "5", "--data-dir",
                        str(data), "--content", str(ROOT / "content"), "--scene", "2",
                        "--level", str(level), "--language", str(language), "--tile-size",
                        str(tiles), "--window", size, "--script", "-"],
                       input=script, text=True, check=True, capture_output=True)
        name = f"board-{level + 1}-{word_set + 1}-{code}-{tiles_name}-{size}.jpg"
        with Image.open(shot) as picture:
            picture = picture.convert("RGB")
            picture.thumbnail((picture.width // 2, picture.height // 2))
            picture.save(OUT / name, quality=82, optimize=True)
        return name


def main():
    build = ROOT / (sys.argv[1] if len(sys.argv) > 1 else "build/ci")
    OUT.mkdir(parents=True, exist_ok=True)
    lines = ["# The board, level by level", "",
             "Made by `scripts/board-screens.py`: the first word solved, one square of the second "
             "bought. Levels and word sets are counted from 1.", ""]
    for level, word_set in SETS:
        lines += [f"## Level {level + 1}, word set {word_set + 1}", ""]
        for code in LANGUAGES:
            row = []
            for tiles_name in TILES:
                for size in SIZES:
                    name = shoot(build, level, word_set, code, tiles_name, size)
                    row.append(f"![{code} {tiles_name} {size}]({name})")
            lines += [f"**{code}** (standard 1920, standard 2400, big 1920, big 2400)", "",
                      " ".join(f'<img src="{r[r.index("(") + 1:-1]}" width="180">' for r in row), ""]
    (OUT / "board.md").write_text("\n".join(lines) + "\n")
    print(f"pictures written to {OUT}")


if __name__ == "__main__":
    main()
