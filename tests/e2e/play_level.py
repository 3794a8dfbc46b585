#!/usr/bin/env python3
"""Plays one whole level of the content headless, as a player would: it reads the screen with
`dump`, taps the letter tiles of each word with `tap #ID`, waits for the next word set, and at
the end checks the save file with brivolan-save.

usage: play_level.py GAME SAVE_TOOL CONTENT_DIR [LEVEL] [LANGUAGE]
"""
import json
import os
import subprocess
import sys
import tempfile

CODES = ["en", "fr", "ru", "sp", "pt", "ge", "it"]
REWARD = [3, 4, 4, 5, 5, 5, 6, 6, 6, 6] + [7] * 40  # coins per solved word, by level


def words_of(content, level, wordset, language):
    path = os.path.join(content, f"level_{level}", "text", f"{CODES[language]}_{wordset + level * 5 + 1}.txt")
    with open(path, encoding="utf-8") as f:
        return f.read().strip().split(",")


def slices(word, one_letter):
    step = 1 if one_letter else 2
    return [word[i:i + step].upper() for i in range(0, len(word), step)]


class Game:
    def __init__(self, argv, log=None):
        # The game's log goes to `log` (a file) when given, else nowhere.
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=log if log else subprocess.DEVNULL, text=True,
                                     encoding="utf-8")

    def run(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise SystemExit(f"the game ended during '{command}'")
            line = line.rstrip("\n")
            if line == "ok":
                return lines
            if line.startswith("error:"):
                raise SystemExit(f"'{command}' failed: {line}")
            lines.append(line)

    def dump(self):
        entries = []
        for line in self.run("dump"):
            if line == ".":
                continue
            ident, kind, text, path = line.split("\t")[:4]
            entries.append({"id": ident, "kind": kind, "text": text, "path": path})
        return entries

    def scene(self):
        return int(self.run("scene")[0])

    def close(self):
        self.proc.stdin.write("quit\n")
        self.proc.stdin.close()
        self.proc.wait(timeout=30)


def letter_tiles(entries):
    return [e for e in entries if e["kind"] == "button" and e["path"].endswith("Scroll/Grid/TextTile")]


def close_advert(game):
    """Closes an interstitial the board asked for, once it can be closed (it covers the board)."""
    if any(e["path"].startswith("TestAdsService/TestAdOverlay") for e in game.dump()):
        game.run("wait 5")
        game.run("tap CLOSE")


def expect_text(entries, text):
    if not any(e["text"] == text for e in entries):
        raise SystemExit(f"expected '{text}' on screen")


def main():
    with tempfile.TemporaryDirectory(prefix="brivolan-e2e-") as data:
        play(data)


def play(data):
    game_bin, save_tool, content = sys.argv[1:4]
    level = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    language = int(sys.argv[5]) if len(sys.argv) > 5 else 0
    game = Game([game_bin, "--headless", "--seed", "5", "--data-dir", data, "--content", content,
                 "--scene", "2", "--level", str(level), "--language", str(language), "--tile-size", "0",
                 "--script", "-"])
    solved_words = 0
    for wordset in range(5):
        words = words_of(content, level, wordset, language)
        one_letter = sum(len(w) for w in words) <= 25
        screen = game.dump()
        if language == 0:
            expect_text(screen, f"solved {wordset} of 5\\n0 of {len(words)}")
        if wordset == 0 and level == 0:
            game.run("tap ok")  # the rules window of the first word set (its label is m_ok)
        for number, word in enumerate(words):
            tiles = letter_tiles(game.dump())
            used = set()
            for piece in slices(word, one_letter):
                tile = next((t for t in tiles if t["text"] == piece and t["id"] not in used), None)
                if tile is None:
                    raise SystemExit(f"no tile '{piece}' for {word} in word set {wordset}")
                used.add(tile["id"])
                game.run("tap #" + tile["id"][1:])
            game.run("wait 1")  # the solve plays, and a due advert comes after it
            close_advert(game)
            solved_words += 1
            if number + 1 < len(words) and language == 0:
                expect_text(game.dump(), f"solved {wordset} of 5\\n{number + 1} of {len(words)}")
        if wordset < 4:
            game.run("wait 2.5")  # the next word set loads two seconds after the last word
    screen = game.dump()
    if not any(e["path"].startswith("VictoryWindow") for e in screen):
        raise SystemExit("the victory window did not open")
    game.close()

    dump = subprocess.run([save_tool, "dump", os.path.join(data, "brivolan.kelmorgame")],
                          capture_output=True, text=True, check=True).stdout
    record = json.loads(dump)
    problems = []
    if record["nextWords"][language] != 0:
        problems.append(f"nextWords {record['nextWords']}")
    if record["progress_ended_levels"][language] != 1:
        problems.append(f"progress_ended_levels {record['progress_ended_levels']}")
    if record["coins"] != 180 + solved_words * REWARD[level]:
        problems.append(f"coins {record['coins']}, expected {180 + solved_words * REWARD[level]}")
    for name in ("indexSolvedWords", "indexTakeHintSmall", "indexTakeHint", "iTHS", "falseName"):
        if record[name][language]:
            problems.append(f"{name} not emptied: {record[name][language]}")
    if problems:
        print(dump)
        raise SystemExit("save file: " + "; ".join(problems))
    print(f"played level {level} in language {language}: {solved_words} words, {record['coins']} coins")


if __name__ == "__main__":
    main()
