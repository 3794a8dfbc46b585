#!/usr/bin/env python3
"""The way through the game from a fresh data folder, as a player takes it: picks Deutsch,
chooses the big tiles, opens level 1, plays its first word set, goes back, changes the language
to Russian and sees that language's own progress; the back key then leaves the game. Reads the
screen with `dump`, taps with `tap`, checks the save file with brivolan-save.

usage: menus_flow.py GAME SAVE_TOOL CONTENT_DIR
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


def texts(entries):
    return {e["text"] for e in entries}


def level_sliders(entries):
    return [e["kind"] for e in entries if e["path"] == "Levels/LContent/LevelButton/Slider"]


def play_first_word_set(game, content):
    with open(os.path.join(content, "level_0", "text", "ge_1.txt"), encoding="utf-8") as f:
        words = f.read().strip().split(",")
    step = 1 if sum(len(w) for w in words) <= 25 else 2
    for word in words:
        tiles = [e for e in game.dump() if e["kind"] == "button" and e["path"].endswith("Grid/TextTile")]
        used = set()
        for piece in (word[i:i + step].upper() for i in range(0, len(word), step)):
            tile = next((t for t in tiles if t["text"] == piece and t["id"] not in used), None)
            expect(tile is not None, f"a tile '{piece}' for {word}")
            used.add(tile["id"])
            game.run("tap " + tile["id"])
        game.run("wait 1")
    return len(words)


def main():
    game_bin, save_tool, content = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="brivolan-menus-") as data:
        game = Game([game_bin, "--headless", "--seed", "3", "--data-dir", data, "--content", content,
                     "--script", "-"])
        screen = game.dump()
        expect(game.scene() == 0, "the language scene first")
        names = [e["text"] for e in screen if e["kind"] == "button"]
        expect(names == ["English", "Français", "Русский", "Español", "Português", "Deutsch", "Italiano"],
               f"the seven languages in order, got {names}")
        game.run("tap Deutsch")
        expect(game.scene() == 3 and "SPIELEN" in texts(game.dump()), "the German start screen")
        game.run("tap groß")
        expect(any(e["kind"] == "toggle-on" and e["text"] == "groß" for e in game.dump()), "big tiles chosen")
        game.run("tap SPIELEN")
        screen = game.dump()
        expect(game.scene() == 1 and "level wählen" in texts(screen), "the German level selection")
        expect(level_sliders(screen)[0] == "slider=0/5", "level 1 not started")
        game.run("tap Level 1")
        expect(game.scene() == 2, "the board")
        expect("REGELN" in texts(game.dump()), "the rules window on the first word set")
        game.run("tap ok")
        words = play_first_word_set(game, content)
        game.run("wait 2.5")  # the next word set loads
        expect(any(t.startswith("gelöst 1 von 5\\n0 von ") for t in texts(game.dump())), "the second word set")
        game.run("key back")
        screen = game.dump()
        expect(game.scene() == 1, "back in the level selection")
        expect(level_sliders(screen)[0] == "slider=1/5", "one word set of level 1 done")
        game.run("key back")  # through the language scene to the start screen, without the list
        expect(game.scene() == 3 and "sprache" in texts(game.dump()), "the start screen again")
        game.run("tap sprache")
        expect(game.scene() == 0 and "Русский" in texts(game.dump()), "the language list again")
        game.run("tap Русский")
        screen = game.dump()
        expect(game.scene() == 3 and "ИГРАТЬ" in texts(screen), "the Russian start screen")
        expect(any(e["kind"] == "toggle-on" and e["text"] == "большой" for e in screen), "big tiles kept")
        game.run("tap ИГРАТЬ")
        screen = game.dump()
        expect("уровень 1" in texts(screen), "the Russian level selection")
        expect(level_sliders(screen)[0] == "slider=0/5", "Russian progress of its own")
        game.run("key back")
        game.run("key back")  # on the start screen: the game ends
        game.proc.stdin.close()
        expect(game.proc.wait(timeout=30) == 0, "the game to end cleanly")

        record = json.loads(subprocess.run([save_tool, "dump", os.path.join(data, "brivolan.kelmorgame")],
                                           capture_output=True, text=True, check=True).stdout)
        want = {"languageCount": 2, "sizeTiles": 1, "coins": 180 + words * 3}
        for key, value in want.items():
            expect(record[key] == value, f"{key} {value} in the save, got {record[key]}")
        expect(record["nextWords"][5] == 1 and record["nextWords"][2] == 0,
               f"German progress kept apart from Russian, got {record['nextWords']}")
    print(f"menus flow: {words} German words, then Russian")


if __name__ == "__main__":
    main()
