#!/usr/bin/env python3
"""The reading and motion switches through the real program: chosen on the start screen, kept
in their own file beside the save file, shown again by the next run; high contrast rebuilds the
screen with the window still open; a damaged file gives the defaults and a log line.

usage: options_e2e.py GAME CONTENT_DIR
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from play_level import Game  # noqa: E402

WINDOW = "Windows/AccessibilityWindow/Card/"


def expect(condition, message):
    if not condition:
        raise SystemExit(message)


def switches(game):
    """The three switches as dump shows them: {row name: on}."""
    out = {}
    for entry in game.dump():
        if entry["path"].startswith(WINDOW) and entry["kind"].startswith("toggle-"):
            out[entry["path"][len(WINDOW):]] = entry["kind"] == "toggle-on"
    return out


def start(game_bin, content, data, log=None):
    game = Game([game_bin, "--headless", "--seed", "3", "--data-dir", data, "--content", content,
                 "--scene", "3", "--script", "-"], log)
    game.run("wait 1")
    game.run("tap Aa")
    game.run("wait 1")
    return game


def main():
    game_bin, content = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="brivolan-options-") as data:
        options = os.path.join(data, "brivolan.accessibility")
        game = start(game_bin, content, data)
        expect(switches(game) == {"LargeText": False, "HighContrast": False, "ReducedMotion": False},
               f"a first run shows every switch off: {switches(game)}")
        expect(not os.path.exists(options), "nothing is written before a choice")
        game.run("tap Large text")
        game.run("tap Reduce motion")
        game.close()
        with open(options, encoding="utf-8") as f:
            kept = [line for line in f.read().splitlines() if not line.startswith("#")]
        expect(kept == ["text_size=large", "high_contrast=off", "reduced_motion=on"],
               f"the options file holds the choices: {kept}")

        game = start(game_bin, content, data)
        expect(switches(game) == {"LargeText": True, "HighContrast": False, "ReducedMotion": True},
               f"the next run shows the choices: {switches(game)}")
        game.run("tap High contrast")
        game.run("wait 1")
        expect(switches(game) == {"LargeText": True, "HighContrast": True, "ReducedMotion": True},
               f"after the rebuild the window is open with high contrast on: {switches(game)}")
        game.close()

        with open(options, "wb") as f:
            f.write(b"text_size=enormous\n\x00\xff")
        log_path = os.path.join(data, "log.txt")
        with open(log_path, "w", encoding="utf-8") as log:
            game = start(game_bin, content, data, log)
            expect(switches(game) == {"LargeText": False, "HighContrast": False,
                                      "ReducedMotion": False},
                   f"a damaged file gives the defaults: {switches(game)}")
            game.close()
        with open(log_path, encoding="utf-8") as f:
            expect("accessibility options" in f.read(), "the damaged file is logged")
    print("accessibility options: chosen, kept beside the save file, shown again, damage logged")


if __name__ == "__main__":
    main()
