#!/usr/bin/env python3
"""Hints that never cheat, played headless through the script driver and checked both on the
screen and in the save file (brivolan-save dump):

1. A big hint on one word, then the player spells another: the word spelled is the one solved,
   and the hinted word stays on the board to be spelled.
2. Slices bought with small hints, the board left and entered again: the next small hint goes
   on from the last slice bought and charges for one slice only.

usage: fair_hints.py GAME SAVE_TOOL CONTENT_DIR
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import play_level  # noqa: E402

SMALL, BIG = 60, 180  # level 1's prices
COINS = 1000


def expect(condition, message):
    if not condition:
        raise SystemExit(message)


class Board:
    def __init__(self, game_bin, save_tool, content, data):
        self.save_tool = save_tool
        self.data = data
        self.game = play_level.Game([game_bin, "--headless", "--seed", "3", "--data-dir", data,
                                     "--content", content, "--scene", "2", "--level", "0",
                                     "--language", "0", "--tile-size", "0", "--script", "-"])

    def button(self, path, index=0):
        buttons = [e for e in self.game.dump() if e["kind"] == "button" and e["path"] == path]
        expect(len(buttons) > index, f"no button {index} at {path}")
        return buttons[index]

    def tap(self, entry):
        self.game.run("tap #" + entry["id"][1:])

    def text_at(self, path):
        return next((e["text"] for e in self.game.dump() if e["path"] == path), None)

    def spell(self, word):
        used = set()
        for piece in play_level.slices(word, True):
            tiles = play_level.letter_tiles(self.game.dump())
            tile = next((t for t in tiles if t["text"] == piece and t["id"] not in used), None)
            expect(tile is not None, f"no tile '{piece}' left for {word}")
            used.add(tile["id"])
            self.tap(tile)
        self.game.run("wait 1")

    def letters_on_board(self):
        return sorted(t["text"] for t in play_level.letter_tiles(self.game.dump()))

    def record(self):
        dump = subprocess.run([self.save_tool, "dump", os.path.join(self.data, "brivolan.kelmorgame")],
                              capture_output=True, text=True, check=True).stdout
        return json.loads(dump)


def write_record(save_tool, data, coins):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump({"coins": coins, "languageCount": 0}, f)
        path = f.name
    subprocess.run([save_tool, "write", path, os.path.join(data, "brivolan.kelmorgame")], check=True)
    os.unlink(path)


def big_hint_then_another_word(game_bin, save_tool, content):
    words = play_level.words_of(content, 0, 0, 0)  # CAT, PAW, EAR
    with tempfile.TemporaryDirectory(prefix="brivolan-hints-") as data:
        write_record(save_tool, data, COINS)
        board = Board(game_bin, save_tool, content, data)
        board.game.run("tap ok")  # the rules of the first word set
        board.game.run("wait 1")
        board.tap(board.button("WordLengths/ImageTile", 1))  # the second word's length
        board.tap(board.button("HintPanel/Offer1"))
        expect(board.text_at("HintText") == words[1], f"the big hint shows {board.text_at('HintText')}")
        board.spell(words[0])
        record = board.record()
        expect(record["indexSolvedWords"][0] == [0],
               f"spelling {words[0]} solved {record['indexSolvedWords'][0]}")
        left = board.letters_on_board()
        for letter in words[1]:
            expect(letter in left, f"{words[1]} lost its {letter}: {left}")
        board.spell(words[1])
        record = board.record()
        expect(record["indexSolvedWords"][0] == [0, 1], f"solved {record['indexSolvedWords'][0]}")
        expect(record["coins"] == COINS - BIG + 2 * 3, f"coins {record['coins']}")
        board.game.close()


def small_hints_survive_leaving(game_bin, save_tool, content):
    words = play_level.words_of(content, 0, 0, 0)
    with tempfile.TemporaryDirectory(prefix="brivolan-hints-") as data:
        write_record(save_tool, data, COINS)
        board = Board(game_bin, save_tool, content, data)
        board.game.run("tap ok")
        board.game.run("wait 1")
        board.tap(board.button("WordLengths/ImageTile", 1))
        for _ in range(2):
            board.tap(board.button("HintPanel/Offer0"))
        expect(board.text_at("HintText") == words[1][:2], f"hint line {board.text_at('HintText')}")
        board.tap(board.button("BackButton"))  # to the level selection, and back in
        board.game.run("wait 1")
        board.tap(next(e for e in board.game.dump() if e["text"] == "level 1" and e["kind"] == "button"))
        board.game.run("wait 2")
        board.game.run("tap ok")  # the rules, shown again on the first word set
        board.game.run("wait 1")
        board.tap(board.button("HintPanel/Offer0"))
        expect(board.text_at("HintText") == words[1][:3],
               f"after coming back the hint line shows {board.text_at('HintText')}")
        expect(board.text_at("Coins/CoinsCount") == str(COINS - 3 * SMALL),
               f"coins on screen {board.text_at('Coins/CoinsCount')}")
        record = board.record()
        expect(record["coins"] == COINS - 3 * SMALL, f"coins saved {record['coins']}")
        expect(record["indexTakeHintSmall"][0] == [1], f"hinted words {record['indexTakeHintSmall'][0]}")
        expect(record["iTHS"][0] == [2], f"slices bought {record['iTHS'][0]}")
        board.game.close()


def main():
    game_bin, save_tool, content = sys.argv[1:4]
    big_hint_then_another_word(game_bin, save_tool, content)
    small_hints_survive_leaving(game_bin, save_tool, content)
    print("the word spelled is solved; slices bought are never sold twice")


if __name__ == "__main__":
    main()
