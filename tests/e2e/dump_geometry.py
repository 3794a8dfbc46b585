#!/usr/bin/env python3
"""The fifth column of `dump`: each control's rectangle on the reference screen and whether a
player sees it. On the first board the rules window covers the hint offers; once it is closed
they show, and letter tiles below the grid's viewport read as clipped.

usage: dump_geometry.py GAME CONTENT_DIR
"""
import sys
import tempfile

from play_level import Game


def rows(game):
    out = {}
    for line in game.run("dump"):
        if line == ".":
            continue
        cells = line.split("\t")
        if len(cells) != 5:
            raise SystemExit(f"dump row without its geometry: {line!r}")
        rect, state = cells[4].split(" ")
        x, y, w, h = (int(v) for v in rect.split(","))
        out.setdefault(cells[3], []).append(((x, y, w, h), state))
    return out


def expect(condition, message):
    if not condition:
        raise SystemExit(message)


def main():
    game_bin, content = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="brivolan-dump-") as data:
        game = Game([game_bin, "--headless", "--seed", "3", "--data-dir", data, "--content", content,
                     "--scene", "2", "--level", "0", "--language", "0", "--tile-size", "0",
                     "--script", "-"])
        game.run("wait 1")
        screen = rows(game)
        expect(screen["OneImage"][0][1] == "clipped", "the rules window covers the photo")
        expect(screen["HintPanel/Offer0"][0][1] == "clipped", "the rules window covers the offers")
        expect(screen["RulesWindow/Card/OkButton"][0][1] == "visible", "the rules' OK shows")
        game.run("tap ok")
        game.run("wait 1")
        screen = rows(game)
        (photo, state), = screen["OneImage"]
        x, y, w, h = photo
        expect(state == "visible" and (x, w) == (20, 1040) and y >= 150 and h >= 260,
               f"the photo reads {photo} {state}")
        expect(screen["HintPanel/Offer0"][0][1] == "visible", "the offers show once the rules close")
        tiles = screen["Scroll/Grid/TextTile"]
        seen = [state for _, state in tiles]
        expect(seen and all(state == "visible" for state in seen), f"every letter tile shows: {seen}")
        bottom = max(rect[1] + rect[3] for rect, state in tiles if state == "visible")
        for rect, state in tiles:
            if state == "clipped":
                expect(rect[1] + rect[3] > bottom - 1, f"a clipped tile {rect} above the visible ones")
        game.close()
    print("dump geometry: rectangles, covered and clipped controls read right")


if __name__ == "__main__":
    main()
