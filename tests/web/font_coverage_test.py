#!/usr/bin/env python3
"""The browser's fonts are cut down at build time to the characters of the game's texts
(web/font-subset.py). Every character that a text or a word of the game can show must still
be in them: each face falls back on the body and tile fonts (web-runtime.js), so each
character must be in one of those two, in both weights. Exits 77 (skipped) without the font
tools."""
import pathlib
import sys
import tempfile
import unittest

from web_scripts import load_script

ROOT = pathlib.Path(__file__).resolve().parents[2]
FONTS = ROOT / 'content' / 'fonts'
# The fonts every face falls back on, per weight.
FALLBACK = {
    'regular': [FONTS / 'open-sans/OpenSans-Regular.ttf', FONTS / 'andika/Andika-Regular.ttf'],
    'bold': [FONTS / 'open-sans/OpenSans-Bold.ttf', FONTS / 'andika/Andika-Bold.ttf'],
}

try:
    from fontTools.ttLib import TTFont
    import brotli  # noqa: F401 (WOFF2 needs it)
except ImportError:
    print('SKIPPED: the font test needs python3-fonttools and python3-brotli')
    sys.exit(77)


font_subset = load_script('font_subset', ROOT / 'web' / 'font-subset.py')


def cut_fonts(sources, content, out):
    """The fallback fonts cut for the texts under `sources` and `content`: the code points each
    weight's fonts hold."""
    chars = font_subset.shown_characters(sources, content)
    held = {}
    for weight, fonts in FALLBACK.items():
        held[weight] = set()
        for font in fonts:
            made, _ = font_subset.subset(str(font), out, chars)
            held[weight] |= set(TTFont(str(made)).getBestCmap())
    return held


def uncovered(sources, content, held):
    """'where: U+XXXX c (weight)' for every drawn character of a shown text that is not in the
    cut fonts, in either case."""
    problems = set()
    for where, text in font_subset.shown_texts(sources, content):
        for c in font_subset.with_both_cases(set(text)):
            if not font_subset.drawn(c):
                continue
            for weight, points in held.items():
                if ord(c) not in points:
                    problems.add(f'{where}: U+{ord(c):04X} {c} ({weight})')
    return sorted(problems)


class LiteralsTest(unittest.TestCase):
    def test_literals_are_read_as_the_compiler_reads_them(self):
        cases = [
            ('plain', 'f("Niveau");', ['Niveau']),
            ('UTF-8 as written', 'x = u8"Уровень";', ['Уровень']),
            ('universal name', r'p = "\u20BD";', ['₽']),
            ('UTF-8 bytes', r'p = "\xE2\x82\xAC 3";', ['€ 3']),
            ('escaped quote', r'"say \"é\""', ['say "é"']),
            ('raw string', 'R"x(a "ñ" b)x"', ['a "ñ" b']),
            ('character literal', "c == '\\''", ["'"]),
            ('comments', '// "ß"\n/* "ø" */ "ok"', ['ok']),
            ('digit separator', "n = 1'000; s = \"ü\";", ['ü']),
            ('prefix of a raw string', 'u8R"(ё)"', ['ё']),
        ]
        for name, source, expected in cases:
            with self.subTest(name):
                self.assertEqual(font_subset.cpp_literals(source), expected)

    def test_every_letter_comes_in_both_cases(self):
        self.assertTrue({'ё', 'Ё', 'ç', 'Ç', 'ß'} <= font_subset.with_both_cases({'Ё', 'ç', 'ß'}))


class CoverageTest(unittest.TestCase):
    def test_a_cut_font_keeps_its_date_so_the_same_texts_give_the_same_bytes(self):
        # The site names the fonts by a hash of their bytes; a build time inside them would
        # give every build new names and send every visitor the fonts again.
        source = FALLBACK['regular'][0]
        with tempfile.TemporaryDirectory() as out:
            made, _ = font_subset.subset(str(source), out, ['A', 'b'])
            self.assertEqual(TTFont(str(made))['head'].modified,
                             TTFont(str(source))['head'].modified)

    def test_the_cut_fonts_hold_every_character_the_game_shows(self):
        with tempfile.TemporaryDirectory() as out:
            held = cut_fonts(ROOT / 'src', ROOT / 'content', out)
            problems = uncovered(ROOT / 'src', ROOT / 'content', held)
        self.assertEqual(problems, [], 'characters missing from the browser fonts')

    def test_the_fonts_follow_the_texts_and_a_character_no_font_has_is_found(self):
        with tempfile.TemporaryDirectory() as scratch:
            scratch = pathlib.Path(scratch)
            sources, content, out = scratch / 'src', scratch / 'content', scratch / 'fonts'
            (sources / 'menus').mkdir(parents=True)
            (sources / 'menus' / 'Title.cpp').write_text('auto t = "Ъезд";\n', encoding='utf-8')
            (content / 'level_0' / 'text').mkdir(parents=True)
            words = content / 'level_0' / 'text' / 'ru_1.txt'
            words.write_text('ЩИТ,ЭХО', encoding='utf-8')
            out.mkdir()
            held = cut_fonts(sources, content, out)
            for c in 'ЪъЩщЭэ':
                self.assertIn(ord(c), held['regular'], c)
            # Cut to the texts: a Cyrillic letter that no text uses is left out.
            self.assertNotIn(ord('Ж'), held['regular'])
            self.assertEqual(uncovered(sources, content, held), [])

            # A word with a letter that none of the fonts has is named, with its file.
            words.write_text('ЩИТ,ᚠEHU', encoding='utf-8')
            held = cut_fonts(sources, content, out)
            self.assertEqual(uncovered(sources, content, held),
                             ['level_0/text/ru_1.txt: U+16A0 ᚠ (bold)',
                              'level_0/text/ru_1.txt: U+16A0 ᚠ (regular)'])


if __name__ == '__main__':
    unittest.main()
