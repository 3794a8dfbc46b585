#!/usr/bin/env python3
"""On the board of level 1, buys a small hint, runs short of coins for the big hint, buys a coin
pack through the test store's dialog, then buys the big hint, and checks the coins and the hint
lists in the save file with brivolan-save. Pictures of the hint line, the coin shop, the store's
dialog and the thank-you window are taken on the way.

usage: buy_hints_and_coins.py GAME SAVE_TOOL CONTENT_DIR [SHOTS_DIR]
"""
import json
import os
import subprocess
import sys
import tempfile

SMALL, BIG, PACK = 60, 180, 300  # level 1's prices and the first pack's coins
START = 180  # the coins of a new record


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import play_level  # noqa: E402


class Game(play_level.Game):
    def __init__(self, argv):
        self.log = tempfile.TemporaryFile(mode="w+", encoding="utf-8")
        super().__init__(argv, self.log)

    def tap_path(self, path):
        entry = next((e for e in self.dump() if e["kind"] == "button" and e["path"] == path), None)
        if entry is None:
            raise SystemExit(f"no button at {path}")
        self.run("tap #" + entry["id"][1:])

    def text_at(self, path):
        return next((e["text"] for e in self.dump() if e["path"] == path), None)

    def log_text(self):
        self.log.seek(0)
        return self.log.read()


def expect(condition, message):
    if not condition:
        raise SystemExit(message)


def main():
    game_bin, save_tool, content = sys.argv[1:4]
    shots = sys.argv[4] if len(sys.argv) > 4 else None
    with tempfile.TemporaryDirectory(prefix="brivolan-shop-") as data:
        shots = shots or data
        os.makedirs(shots, exist_ok=True)
        play(game_bin, save_tool, content, data, shots)


def play(game_bin, save_tool, content, data, shots):
    game = Game([game_bin, "--headless", "--seed", "3", "--data-dir", data, "--content", content,
                 "--scene", "2", "--level", "0", "--language", "0", "--tile-size", "0",
                 "--script", "-"])
    game.run("tap ok")  # the rules window of the first word set
    game.run("wait 1")  # the tiles' start clips end

    # The small hint: one slice in the hint line, its price taken.
    game.tap_path("HintPanel/Offer0")
    line = game.text_at("HintText")
    expect(line and len(line) == 1, f"the small hint shows '{line}', not one letter")
    expect(game.text_at("Coins/CoinsCount") == str(START - SMALL), "coins after the small hint")
    game.run("wait 0.5")  # the highlighted tiles' clip ends
    game.run(f"shot {shots}/hint-line.png")

    # The big hint costs more than is left: the coin shop opens instead.
    game.tap_path("HintPanel/Offer1")
    expect(game.text_at("HintText") == "", "the hint line is emptied when the shop opens")
    expect("BIG_ увы не хватает денег на покупку этих сраных монет" in game.log_text(),
           "the big hint's not-enough line is missing from the log")
    game.run("wait 1")  # the store answers and the prices appear
    game.run("expect GET COINS")
    game.run("expect for $0.99")
    game.run(f"shot {shots}/coin-shop.png")

    # The first pack through the store's own dialog.
    game.tap_path("PurchaseWindow/Card/Pack0/Buy")
    game.run("expect Buy 300 coins for $0.99?")
    game.run(f"shot {shots}/store-dialog.png")
    game.run("tap BUY")
    game.run("wait 0.5")
    game.run("expect Thank you for your purchase")
    expect(game.text_at("Coins/CoinsCount") == str(START - SMALL + PACK), "coins after the pack")
    game.run(f"shot {shots}/thank-you.png")
    game.run("tap ok")
    game.tap_path("PurchaseWindow/Card/CloseButton")

    # Now the big hint is paid: a whole word in the hint line.
    game.tap_path("HintPanel/Offer1")
    word = game.text_at("HintText")
    expect(word and len(word) >= 2, f"the big hint shows '{word}'")
    game.run("wait 0.5")
    game.close()

    dump = subprocess.run([save_tool, "dump", os.path.join(data, "brivolan.kelmorgame")],
                          capture_output=True, text=True, check=True).stdout
    record = json.loads(dump)
    problems = []
    want = START - SMALL + PACK - BIG
    if record["coins"] != want:
        problems.append(f"coins {record['coins']}, expected {want}")
    if len(record["indexTakeHint"][0]) != 1:
        problems.append(f"indexTakeHint {record['indexTakeHint'][0]}: the big hint's word once")
    if not 1 <= len(record["indexTakeHintSmall"][0]) <= 2:
        problems.append(f"indexTakeHintSmall {record['indexTakeHintSmall'][0]}")
    if len(record["iTHS"][0]) != len(record["indexTakeHintSmall"][0]):
        problems.append(f"iTHS {record['iTHS'][0]} against {record['indexTakeHintSmall'][0]}")
    if problems:
        print(dump)
        raise SystemExit("save file: " + "; ".join(problems))
    print(f"small hint, coin pack and big hint bought: {record['coins']} coins saved")


if __name__ == "__main__":
    main()
