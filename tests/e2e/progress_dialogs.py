#!/usr/bin/env python3
"""The progress export and import windows as the real program draws them, headless: the start
screen of a player with some progress, the export window (its explanation, the code in its box,
nothing spilling out of the box) and the import confirmation (what the code holds, above its
buttons). Reads the pictures that `shot` saves and checks their pixels; the pictures stay in
OUT_DIR to be looked at.

usage: progress_dialogs.py GAME SAVE_TOOL CONTENT_DIR OUT_DIR
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_level import Game  # noqa: E402

PANEL = (0xff, 0xff, 0xff)
PANEL_SOFT = (0xf3, 0xf5, 0xfb)
INK = (0x1f, 0x2a, 0x44)


def expect(condition, what):
    if not condition:
        raise SystemExit("expected " + what)


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is a PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            expect(depth == 8 and colour in (2, 6) and interlace == 0, "an 8-bit RGB(A) picture")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    step = 3 if colour == 2 else 4
    stride = width * step
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xff
            elif kind == 2:
                line[i] = (line[i] + up) & 0xff
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xff
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 0xff
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, step)])
        previous = line
    return width, height, rows


def near(a, b, tolerance=12):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def count(rows, x0, y0, x1, y1, colour, tolerance=12):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if near(rows[y][x], colour, tolerance))


def main():
    game_bin, save_tool, content, out = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="brivolan-progress-") as data:
        record = {"progress_ended_levels": [5, 0, 2, 0, 0, 0, 0], "languageCount": 0, "coins": 430}
        json_file = os.path.join(data, "record.json")
        with open(json_file, "w", encoding="utf-8") as f:
            json.dump(record, f)
        save = os.path.join(data, "brivolan.kelmorgame")
        subprocess.run([save_tool, "write", json_file, save], check=True)
        with open(save, "rb") as f:
            saved = f.read()

        game = Game([game_bin, "--headless", "--seed", "1", "--data-dir", data, "--content", content,
                     "--script", "-"])
        game.run("wait 0.5")
        expect(game.scene() == 3, "the start screen for a player who has chosen a language")
        game.run("shot " + os.path.join(out, "start.png"))

        game.run("tap Export progress")
        game.run("wait 1")
        game.run("expect Your progress code")
        export_png = os.path.join(out, "export.png")
        game.run("shot " + export_png)
        with open(os.path.join(data, "brivolan-progress.txt"), encoding="utf-8") as f:
            code = f.read().strip()
        expect(code.startswith("BRV1-"), "the code in brivolan-progress.txt")
        width, height, rows = read_png(export_png)
        expect((width, height) == (1080, 1920), f"a 1080 x 1920 picture, got {width} x {height}")
        # The card (900 x 940, centred) and the code's box in it (x 150..930, y 940..1140).
        expect(count(rows, 100, 500, 980, 520, PANEL) > 800, "the export window's card")
        expect(count(rows, 100, 820, 980, 920, INK, 40) > 500, "the explanation above the code")
        expect(count(rows, 160, 945, 920, 1135, PANEL_SOFT, 3) > 50000, "the code's box")
        expect(count(rows, 160, 945, 920, 1135, INK, 40) > 1500, "the code written in its box")
        # Between the box and the ok button nothing spills: the plain card.
        spilled = count(rows, 100, 1145, 980, 1245, PANEL, 3)
        expect(spilled == 880 * 100, f"nothing under the code's box ({880 * 100 - spilled} pixels)")
        expect(count(rows, 160, 1260, 920, 1370, (0xff, 0xb6, 0x27), 6) > 50000, "the ok button")

        game.run("tap ok")
        game.run("wait 1")
        game.run("tap Import progress")
        game.run("wait 1")
        body = [e["text"] for e in game.dump() if e["path"] == "Windows/ImportWindow/Card/Body"]
        expect(body == ["This code holds these completed levels:\\nEnglish — 5\\nРусский — 2\\n"
                        "Coins — 430\\n\\nReplace your progress?"], f"the confirmation, got {body}")
        confirm_png = os.path.join(out, "import-confirmation.png")
        game.run("shot " + confirm_png)
        _, _, rows = read_png(confirm_png)
        # The card is 1120 high (y 400..1520): the text in y 580..1160, the buttons below it.
        expect(count(rows, 160, 580, 920, 1160, INK, 40) > 3000, "what the code holds")
        clear = count(rows, 100, 1165, 980, 1185, PANEL, 3)
        expect(clear == 880 * 20, f"the text ends above the buttons ({880 * 20 - clear} pixels)")
        cancel = next(e for e in game.dump() if e["path"].endswith("ImportWindow/Card/Cancel"))
        game.run("tap #" + cancel["id"][1:])  # the cancel button, with its drawn cross
        game.run("wait 1")
        game.close()
        with open(save, "rb") as f:
            expect(f.read() == saved, "the save file as it was: nothing was imported")
        expect(not os.path.exists(os.path.join(data, "brivolan-before-import.kelmorgame")),
               "no record put aside")
    print("progress dialogs: ok")


if __name__ == "__main__":
    main()
