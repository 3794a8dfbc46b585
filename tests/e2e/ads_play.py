#!/usr/bin/env python3
"""Adverts on the board, headless, as a player meets them: the banner once the test adverts are
ready, an interstitial after the third solved word of a four-word set, and a rewarded video,
offered 15 seconds after the board started, that pays 10 coins when watched to the end. The
save file is checked with brivolan-save and the log for the outcome line. Pictures of every
step go to SHOT_DIR.

usage: ads_play.py GAME SAVE_TOOL CONTENT_DIR SHOT_DIR
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_level import Game, REWARD, letter_tiles, slices, words_of  # noqa: E402

LEVEL, WORDSET, LANGUAGE = 1, 0, 0  # COW,FIELD,GRASS,TREE
OVERLAY = "TestAdsService/TestAdOverlay"
BANNER = "TestAdsService/TestBanner"


def fail(message):
    raise SystemExit(message)


def texts(entries, prefix):
    return [e["text"] for e in entries if e["path"].startswith(prefix)]


def coins_shown(entries):
    return next(e["text"] for e in entries if e["path"] == "Coins/CoinsCount")


def offered(entries):
    return any(e["kind"] == "button" and e["text"] == "+10" and e["path"] == "VideoButton" for e in entries)


class LoggedGame(Game):
    """The game of play_level, with its log kept in a file rather than dropped."""

    def __init__(self, argv, log):  # pylint: disable=super-init-not-called
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=log, text=True, encoding="utf-8")


class Run:
    def __init__(self, game, shots):
        self.game, self.shots, self.pictures = game, shots, True

    def shot(self, name):
        if not self.pictures:
            return
        try:
            self.game.run("shot " + os.path.join(self.shots, name))
        except SystemExit as e:
            if "no renderer" not in str(e):
                raise
            print("no renderer in this build: no pictures")
            self.pictures = False

    def solve(self, word, one_letter):
        tiles = letter_tiles(self.game.dump())
        used = set()
        for piece in slices(word, one_letter):
            tile = next((t for t in tiles if t["text"] == piece and t["id"] not in used), None)
            if tile is None:
                fail(f"no tile '{piece}' for {word}")
            used.add(tile["id"])
            self.game.run("tap #" + tile["id"][1:])
        self.game.run("wait 1")  # a due interstitial follows the solve


def main():
    game_bin, save_tool, content, shots = sys.argv[1:5]
    os.makedirs(shots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="brivolan-ads-") as data:
        log_path = os.path.join(data, "log.txt")
        with open(log_path, "w", encoding="utf-8") as log:
            play(game_bin, save_tool, content, shots, data, log)
        with open(log_path, encoding="utf-8") as f:
            log_text = f.read()
    if "[info] The ad was successfully shown." not in log_text.splitlines():
        fail("the log lacks the line of a finished rewarded video")


def play(game_bin, save_tool, content, shots, data, log):
    words = words_of(content, LEVEL, WORDSET, LANGUAGE)
    if len(words) != 4:
        fail(f"word set {WORDSET} of level {LEVEL} has {len(words)} words, not 4: {words}")
    one_letter = sum(len(w) for w in words) <= 25
    game = LoggedGame([game_bin, "--headless", "--seed", "5", "--data-dir", data, "--content", content,
                 "--scene", "2", "--level", str(LEVEL), "--language", str(LANGUAGE),
                 "--tile-size", "0", "--script", "-"], log)
    run = Run(game, shots)
    try:
        # --- the banner, once the test adverts have loaded (3 s) ---
        screen = game.dump()
        if texts(screen, BANNER):
            fail("the banner is up before the adverts have loaded")
        game.run("wait 3.6")
        screen = game.dump()
        if "TEST BANNER" not in texts(screen, BANNER):
            fail("no banner 3.6 s after the board started")
        if offered(screen):
            fail("the rewarded-video control is offered before 15 s")
        run.shot("01-banner.png")

        # --- an interstitial after the third solved word of four, not before ---
        for number, word in enumerate(words[:3]):
            run.solve(word, one_letter)
            screen = game.dump()
            shown = texts(screen, OVERLAY)
            if number < 2 and shown:
                fail(f"an advert after word {number + 1}: {shown}")
        if "Interstitial video" not in shown:
            fail(f"no interstitial after the third word: {shown}")
        run.shot("02-interstitial.png")
        game.run("wait 5")
        run.shot("03-interstitial-ended.png")
        game.run("tap CLOSE")
        if texts(game.dump(), OVERLAY):
            fail("the interstitial stays after CLOSE")

        # --- the rewarded video, offered 15 s after the start ---
        game.run("wait 6")
        screen = game.dump()
        if not offered(screen):
            fail("the rewarded-video control is not offered 15 s after the start")
        before = int(coins_shown(screen))
        run.shot("04-offer.png")
        game.run("tap +10")
        screen = game.dump()
        if "Rewarded video" not in texts(screen, OVERLAY):
            fail("the rewarded video did not start")
        run.shot("05-rewarded.png")
        game.run("wait 8")
        run.shot("06-reward-earned.png")
        game.run("tap CLOSE")
        screen = game.dump()
        if int(coins_shown(screen)) != before + 10:
            fail(f"the board shows {coins_shown(screen)} coins, expected {before + 10}")
        if offered(screen):
            fail("the control stays after a paid reward")
        run.shot("07-paid.png")
        game.run("wait 10.2")
        if not offered(game.dump()):
            fail("the control is not offered again 10 s after the reward")
        run.shot("08-offered-again.png")
    finally:
        game.close()

    dump = subprocess.run([save_tool, "dump", os.path.join(data, "brivolan.kelmorgame")],
                          capture_output=True, text=True, check=True).stdout
    record = json.loads(dump)
    expected = 180 + 3 * REWARD[LEVEL] + 10
    if record["coins"] != expected:
        fail(f"saved coins {record['coins']}, expected {expected} (180 + 3 words + 10 for the video)")
    print(f"banner, interstitial after word 3 of 4, rewarded video: {record['coins']} coins saved")


if __name__ == "__main__":
    main()
