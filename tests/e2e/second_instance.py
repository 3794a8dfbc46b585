#!/usr/bin/env python3
"""Two games on one data folder: while the first runs, a second one started on the same folder
refuses with exit status 3 and a log line and writes nothing there; every save of the first is
in the file at the end, and once the first has ended the folder is free again.

usage: second_instance.py GAME SAVE_TOOL CONTENT_DIR
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_level import Game  # noqa: E402


def expect(condition, what):
    if not condition:
        raise SystemExit("expected " + what)


def folder(data):
    """Every file in the folder with its bytes, and its time of change."""
    found = {}
    for name in sorted(os.listdir(data)):
        path = os.path.join(data, name)
        with open(path, "rb") as f:
            found[name] = (f.read(), os.stat(path).st_mtime_ns)
    return found


def main():
    game_bin, save_tool, content = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="brivolan-twice-") as data:
        options = ["--headless", "--seed", "3", "--data-dir", data, "--content", content]
        first = Game([game_bin] + options + ["--script", "-"])
        first.run("tap Deutsch")
        expect(first.scene() == 3, "the first game on its start screen")
        before = folder(data)
        expect("brivolan.lock" in before, "the lock file in the data folder")

        # A second game that would save at once: it picks a language and the big tiles.
        script = os.path.join(data, "..", os.path.basename(data) + ".script")
        with open(script, "w", encoding="utf-8") as f:
            f.write("tap sprache\ntap English\ntap big\nquit\n")
        try:
            for extra in (["--script", script], []):
                second = subprocess.run([game_bin] + options + extra, capture_output=True,
                                        text=True, timeout=60)
                expect(second.returncode == 3, f"exit status 3 from the second game, got {second.returncode}")
                expect("already running" in second.stderr, f"the reason in its log, got {second.stderr!r}")
                expect(second.stdout == "", f"no script run by it, got {second.stdout!r}")
                expect(folder(data) == before, "the data folder untouched by the second game")
        finally:
            os.unlink(script)

        # The first goes on saving: the big tiles, then another language.
        first.run("tap groß")
        first.run("tap sprache")
        first.run("tap Italiano")
        expect(first.scene() == 3, "the first game on the Italian start screen")
        first.close()
        expect(first.proc.returncode == 0, "the first game to end cleanly")
        record = json.loads(subprocess.run([save_tool, "dump", os.path.join(data, "brivolan.kelmorgame")],
                                           capture_output=True, text=True, check=True).stdout)
        expect(record["languageCount"] == 6 and record["sizeTiles"] == 1,
               f"the first game's saves in the file, got {record}")

        # The lock goes with its game.
        third = subprocess.run([game_bin] + options + ["--script", "-"], input="scene\nquit\n",
                               capture_output=True, text=True, timeout=60)
        expect(third.returncode == 0 and third.stdout.startswith("3\nok"),
               f"a game started after the first to run, got {third.returncode} {third.stdout!r}")
    print("second game refused, first game's saves kept")


if __name__ == "__main__":
    main()
