#!/usr/bin/env python3
"""The answer the board gives to every action, checked on the screen state at virtual times:
the shake and clearing of a selection that cannot be a word, the tap on the assembled text,
the floating coin change and the counting counter, the not-enough-coins notice before the
shop, the celebration between word sets and the counted coins of the victory window. Also
that no text character stands in for an icon on any screen visited. Pictures of each moment
go to OUT_DIR when given.

usage: feedback.py GAME SAVE_TOOL CONTENT_DIR [OUT_DIR]
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_level import Game, close_advert, letter_tiles, slices, words_of  # noqa: E402

# Characters that once stood in for icons; no button or label may be only one of them.
PLACEHOLDERS = {"?", "!", "~", "<", "‹", "X", "×", "+", "✓", ":("}
FAILURES = []


def expect(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what)


class Board:
    def __init__(self, game, out):
        self.game = game
        self.out = out

    def text_at(self, path):
        for e in self.game.dump():
            if e["path"] == path:
                return e["text"]
        return None

    def clips(self):
        playing = []
        for line in self.game.run("clips"):
            if line != ".":
                _, clip, path = line.split("\t")
                playing.append((clip, path))
        return playing

    def count(self, path):
        return int(self.game.run("count " + path)[0])

    def shot(self, name):
        if self.out:
            self.game.run(f"shot {os.path.join(self.out, name)}")

    def tap_pieces(self, pieces, used=None):
        """Taps a letter tile for each piece, in order, each tile once; `used` carries the tiles
        already tapped for the same selection over several calls."""
        tiles = letter_tiles(self.game.dump())
        used = set() if used is None else used
        for piece in pieces:
            tile = next(t for t in tiles if t["text"] == piece and t["id"] not in used)
            used.add(tile["id"])
            self.game.run("tap #" + tile["id"][1:])

    def no_placeholder_icons(self, screen):
        for e in self.game.dump():
            if e["text"] in PLACEHOLDERS:
                expect(False, f"{screen}: '{e['text']}' stands in for an icon at {e['path']}")


def wrong_word(words, one_letter):
    """Slices of the longest word, backwards (turned further while some beginning of them spells
    a word): as long as the longest word, none of the words, and no word on the way."""
    longest = max(words, key=len)
    pieces = list(reversed(slices(longest, one_letter)))
    for turn in range(len(pieces)):
        attempt = pieces[turn:] + pieces[:turn]
        spelt = ["".join(attempt[:k]) for k in range(1, len(attempt) + 1)]
        if not any(prefix in words for prefix in spelt):
            return attempt
    raise SystemExit(f"no wrong word can be made from {longest}")


def play(data, game_bin, save_tool, content, out):
    argv = [game_bin, "--headless", "--seed", "11", "--data-dir", data, "--content", content,
            "--scene", "2", "--level", "0", "--language", "0", "--tile-size", "1", "--script", "-"]
    game = Game(argv)
    board = Board(game, out)
    words = [w.upper() for w in words_of(content, 0, 0, 0)]
    one_letter = sum(len(w) for w in words) <= 25
    reward, start = 3, 180
    game.run("tap ok")  # the rules window of the first word set
    game.run("wait 1")
    board.no_placeholder_icons("board")

    # A selection shorter than every open word gives nothing away.
    wrong = wrong_word(words, one_letter)
    tapped = set()
    board.tap_pieces(wrong[:-1], tapped)
    expect(("WrongWord", "Field") not in board.clips(), "a selection shorter than the words shakes")
    expect(board.text_at("Field/FieldText") == "".join(wrong[:-1]), "the short selection is kept")
    # As long as the longest open word and none of them: it shakes, then clears.
    board.tap_pieces(wrong[-1:], tapped)
    expect(("WrongWord", "Field") in board.clips(), "a wrong word does not shake the assembled text")
    expect(board.text_at("Field/FieldText") == "".join(wrong), "a wrong word is cleared before its shake")
    game.run("wait 0.45")
    expect(board.text_at("Field/FieldText") == "", "a wrong word is not cleared after its shake")

    # A tap during the shake clears at once and starts a new selection.
    board.tap_pieces(wrong)
    game.run("wait 0.1")
    board.shot("feel-wrong-word.png")
    other = slices(words[-1], one_letter)
    tapped = set()
    board.tap_pieces(other[:1], tapped)
    expect(board.text_at("Field/FieldText") == other[0], "a tap during the shake does not start anew")

    # A tap on the assembled text clears it.
    board.tap_pieces(other[1:2], tapped)
    game.run("tap " + "".join(other[:2]))  # the assembled text is a button while there is a selection
    expect(board.text_at("Field/FieldText") == "", "a tap on the assembled text leaves it")

    # A solved word: its letters fly into its slot, "+3" floats at the counter, which counts up.
    first = words[0]
    board.tap_pieces(slices(first, one_letter))
    pieces = len(slices(first, one_letter))
    expect(board.count("LetterFlights/Flight") == pieces, f"{first}'s letters do not fly")
    expect(sum(1 for clip, _ in board.clips() if clip == "SlotLetterLands") == len(first),
           f"{first}'s slot does not wait for its letters")
    game.run("wait 0.12")
    board.shot("feel-letters-fly.png")
    # The counter saw the new balance in the frame after the solve.
    balance = start + reward
    expect(board.text_at("Coins/CoinsCount") == str(balance), f"the balance after {first}")
    expect(board.text_at("Coins/CoinsChange/Text") == f"+{reward}", "no +3 at the counter")
    expect(("CoinsChange", "Coins/CoinsChange") in board.clips(), "the +3 does not float")
    shown = int(board.text_at("Coins/CoinsShown"))
    expect(start <= shown < balance, f"the counter shows {shown} at once instead of counting")
    game.run("wait 0.1")
    board.shot("feel-solved-word.png")
    game.run("wait 0.4")
    expect(board.text_at("Coins/CoinsShown") == str(balance), f"the counter does not reach {balance}")
    expect(board.text_at("Coins/CoinsChange/Text") is None, "the +3 stays")
    expect(board.count("LetterFlights/Flight") == 0, f"{first}'s letters never land")

    # A small hint: "−60", and the bought letter flashes in its slot.
    game.run("tap REVEAL")
    expect(("SlotLetterBought", "WordLengths/ImageTile/Squares/Square") in board.clips(),
           "the bought letter does not flash in its slot")
    game.run("wait 0.05")
    expect(board.text_at("Coins/CoinsChange/Text") == "\u221260", "no −60 after the small hint")
    game.run("wait 0.15")
    board.shot("feel-hint-paid.png")
    game.run("wait 0.45")
    balance -= 60
    expect(board.text_at("Coins/CoinsShown") == str(balance), f"the counter does not reach {balance}")

    # Too few coins for the big hint: the notice first, then the shop.
    offers = [e for e in game.dump() if e["path"] == "HintPanel/Offer1"]
    game.run("tap #" + offers[0]["id"][1:])
    expect(board.text_at("NotEnoughCoins/Card/Text") == "Not enough coins", "no notice")
    expect(("NotEnoughCoins", "NotEnoughCoins") in board.clips(), "the notice has no clip")
    expect(board.text_at("PurchaseWindow/Card/Head") is None, "the shop opens before the notice")
    game.run("wait 0.3")
    expect(board.text_at("PurchaseWindow/Card/Head") is None, "the shop opens before the notice")
    board.shot("feel-not-enough-coins.png")
    game.run("wait 0.55")
    expect(board.text_at("NotEnoughCoins/Card/Text") is None, "the notice stays")
    game.run("expect GET COINS")
    game.run("wait 1")  # the store's prices
    board.no_placeholder_icons("shop")
    board.shot("feel-shop.png")
    game.run("key back")
    game.run("wait 0.5")

    # The last words of the word set: the celebration, confetti, then the next word set.
    for word in words[1:-1]:
        board.tap_pieces(slices(word, one_letter))
        game.run("wait 1")
        close_advert(game)  # an interstitial may be due after a word
    board.tap_pieces(slices(words[-1], one_letter))
    game.run("wait 0.3")
    expect(board.text_at("PleaseWait/Text") == "Well done!", "no celebration")
    expect(board.count("Confetti/Piece") > 20, "no confetti in the air")
    board.shot("feel-word-set-done.png")
    expect(not any(e["text"] == "please wait..." for e in game.dump()), "a bare please-wait")
    game.run("wait 1.3")
    expect(board.count("Confetti/Piece") == 0, "the confetti outlives its burst")
    game.close()


def play_last_word_set(data, game_bin, save_tool, content, out):
    # The fifth word set of level 1, straight from a record.
    state = os.path.join(data, "brivolan.kelmorgame")
    record = os.path.join(data, "record.json")
    with open(record, "w", encoding="utf-8") as f:
        json.dump({"nextWords": [4, 0, 0, 0, 0, 0, 0], "rate": True}, f)
    subprocess.run([save_tool, "write", record, state], check=True, capture_output=True)
    argv = [game_bin, "--headless", "--seed", "11", "--data-dir", data, "--content", content,
            "--scene", "2", "--level", "0", "--language", "0", "--tile-size", "1", "--script", "-"]
    game = Game(argv)
    board = Board(game, out)
    game.run("wait 1")
    words = [w.upper() for w in words_of(content, 0, 4, 0)]
    one_letter = sum(len(w) for w in words) <= 25
    for word in words[:-1]:
        board.tap_pieces(slices(word, one_letter))
        game.run("wait 1")
        close_advert(game)
    board.tap_pieces(slices(words[-1], one_letter))
    game.run("wait 0.2")
    earned = sum(len(words_of(content, 0, s, 0)) for s in range(5)) * 3
    amount = board.text_at("VictoryWindow/Card/LevelCoins/Amount")
    expect(amount is not None and amount.startswith("+") and int(amount[1:]) < earned,
           f"the level's coins are not counting up: {amount}")
    expect(board.count("VictoryWindow/Card/Medal/Coin") == 1, "no drawn medal")
    game.run("wait 0.6")
    expect(board.text_at("VictoryWindow/Card/LevelCoins/Amount") == f"+{earned}",
           f"the level's coins do not reach +{earned}")
    board.shot("feel-victory.png")
    board.no_placeholder_icons("victory")
    game.run("tap NEXT")
    game.run("wait 1")
    board.no_placeholder_icons("level selection")
    game.close()
    game = Game([game_bin, "--headless", "--data-dir", data, "--content", content, "--scene", "3",
                 "--script", "-"])
    game.run("wait 1")
    Board(game, out).no_placeholder_icons("start screen")
    game.close()


def main():
    game_bin, save_tool, content = sys.argv[1:4]
    out = sys.argv[4] if len(sys.argv) > 4 else None
    if out:
        os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="brivolan-feel-") as data:
        play(data, game_bin, save_tool, content, out)
    with tempfile.TemporaryDirectory(prefix="brivolan-feel-") as data:
        play_last_word_set(data, game_bin, save_tool, content, out)
    if FAILURES:
        raise SystemExit(f"{len(FAILURES)} feedback checks failed")
    print("every feedback moment answered")


if __name__ == "__main__":
    main()
