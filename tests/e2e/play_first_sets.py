#!/usr/bin/env python3
"""Plays the first word set of every level in every language from the shipped content, each in
a fresh data folder: every word must be spellable from the board's tiles, and solving them all
must hand over to the second word set.

usage: play_first_sets.py GAME SAVE_TOOL CONTENT_DIR
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_level import Game, close_advert, letter_tiles, slices, words_of  # noqa: E402

LEVELS = 21
LANGUAGES = 7


def play_first_set(game_bin, save_tool, content, level, language):
    with tempfile.TemporaryDirectory(prefix="brivolan-first-") as data:
        game = Game([game_bin, "--headless", "--seed", str(level * 10 + language), "--data-dir", data,
                     "--content", content, "--scene", "2", "--level", str(level), "--language",
                     str(language), "--tile-size", "0", "--script", "-"])
        try:
            words = words_of(content, level, 0, language)
            one_letter = sum(len(w) for w in words) <= 25
            screen = game.dump()
            for rules_ok in (e for e in screen if e["kind"] == "button" and e["path"] == "RulesWindow/Card/OkButton"):
                game.run("tap #" + rules_ok["id"][1:])  # the rules window of the very first set
                break
            for word in words:
                tiles = letter_tiles(game.dump())
                used = set()
                for piece in slices(word, one_letter):
                    tile = next((t for t in tiles if t["text"] == piece and t["id"] not in used), None)
                    if tile is None:
                        return f"level {level} language {language}: no tile '{piece}' for {word}"
                    used.add(tile["id"])
                    game.run("tap #" + tile["id"][1:])
                game.run("wait 1")
                close_advert(game)
            game.run("wait 2.5")
        finally:
            game.close()
        record = json.loads(subprocess.run([save_tool, "dump", os.path.join(data, "brivolan.kelmorgame")],
                                           capture_output=True, text=True, check=True).stdout)
        if record["nextWords"][language] != 1:
            return f"level {level} language {language}: nextWords {record['nextWords']} after the first set"
    return None


def main():
    game_bin, save_tool, content = sys.argv[1:4]
    jobs = [(level, language) for level in range(LEVELS) for language in range(LANGUAGES)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(lambda j: play_first_set(game_bin, save_tool, content, *j), jobs))
    problems = [r for r in results if r]
    for p in problems:
        print(p)
    if problems:
        raise SystemExit(f"{len(problems)} of {len(jobs)} first word sets could not be played")
    print(f"played the first word set of {LEVELS} levels in {LANGUAGES} languages")


if __name__ == "__main__":
    main()
