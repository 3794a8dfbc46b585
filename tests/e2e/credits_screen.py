#!/usr/bin/env python3
"""The credits as a player reaches them, in each of the seven languages: a fresh data folder,
the language picked, the start screen's credits button, its window titled in that language
listing every entry of the content's credits text (the first in view, the last further down the
scroll view), and the back key closing the window on the start screen.

usage: credits_screen.py GAME CONTENT_DIR
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_level import Game  # noqa: E402

LANGUAGES = ["English", "Français", "Русский", "Español", "Português", "Deutsch", "Italiano"]
TITLES = ["Credits", "Crédits", "Авторы", "Créditos", "Créditos", "Mitwirkende", "Riconoscimenti"]
HEADING = "Windows/CreditsWindow/Card/List/Entries/Entry/Heading"


def expect(condition, what):
    if not condition:
        raise SystemExit("expected " + what)


def dump_lines(game):
    """dump with the geometry column: (kind, text, path, visible or clipped)."""
    rows = []
    for line in game.run("dump"):
        if line == ".":
            continue
        parts = line.split("\t")
        rows.append((parts[1], parts[2], parts[3], parts[4].split()[-1] if len(parts) > 4 else ""))
    return rows


def credit_headings(content):
    with open(os.path.join(content, "credits.txt"), encoding="utf-8") as f:
        blocks = [b.strip().split("\n") for b in f.read().split("\n\n") if b.strip()]
    return [b[0].strip() for b in blocks]


def main():
    game_bin, content = sys.argv[1:3]
    headings = credit_headings(content)
    expect(len(headings) > 105, f"an entry for every photo and more, got {len(headings)}")
    for language, title in zip(LANGUAGES, TITLES):
        with tempfile.TemporaryDirectory(prefix="brivolan-credits-") as data:
            game = Game([game_bin, "--headless", "--seed", "1", "--data-dir", data, "--content", content,
                         "--script", "-"])
            game.run("tap " + language)
            expect(game.scene() == 3, f"the start screen in {language}")
            game.run("tap " + title)
            game.run("wait 1")
            game.run("expect " + title)
            rows = dump_lines(game)
            shown = [(text, where) for kind, text, path, where in rows if path == HEADING]
            expect([text for text, _ in shown] == headings,
                   f"the window lists every credit in order in {language}, got {len(shown)} entries")
            expect(shown[0][1] == "visible", f"the first entry in view in {language}")
            expect(shown[-1][1] == "clipped", f"the last entry further down the list in {language}")
            game.run("key back")
            game.run("wait 1")
            expect(game.scene() == 3, f"still the start screen after the back key in {language}")
            expect(not any(path.startswith("Windows/CreditsWindow") for _, _, path, _ in dump_lines(game)),
                   f"the window closed by the back key in {language}")
            game.close()
    print(f"credits: {len(headings)} entries in {len(LANGUAGES)} languages")


if __name__ == "__main__":
    main()
