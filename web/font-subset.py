#!/usr/bin/env python3
"""The characters the game can show, and the shipped fonts cut down to them for the browser.

The browser downloads the fonts before the first frame, so each one keeps only the glyphs of
the characters that some text of the game uses: every string literal of the game's sources
(the interface texts of all seven languages, the test adverts and store, the dialogs), every
text file of the content (the word lists), each letter in both cases (the
board upper-cases words, some titles are lower-cased), and printable ASCII for numbers and
codes.

usage: font-subset.py chars [--sources DIR] [--content DIR]
           prints the characters, one code point a line (U+0041 A)
       font-subset.py subset --out DIR FONT... [--sources DIR] [--content DIR]
           writes DIR/<font name>.woff2 for every FONT; prints one line per font
"""
import argparse
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Always kept: printable ASCII (digits, prices, the progress code) and the no-break space.
ALWAYS = {chr(c) for c in range(0x20, 0x7F)} | {'\u00a0'}

# Game sources that the game binary does not contain (the authoring and save-file tools).
NOT_SHOWN = ('tools',)

SIMPLE_ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', '0': '\0', 'a': '\a', 'b': '\b', 'f': '\f',
                  'v': '\v', '\\': '\\', '"': '"', "'": "'", '?': '?'}


def cpp_literals(text):
    """The contents of the string and character literals of C++ source text, escapes decoded,
    comments skipped. Narrow literals are UTF-8: byte escapes are joined and decoded."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            end = text.find('\n', i)
            i = n if end < 0 else end
            continue
        if text.startswith('/*', i):
            end = text.find('*/', i + 2)
            i = n if end < 0 else end + 2
            continue
        if c == 'R' and i + 1 < n and text[i + 1] == '"' and not _ident_before(text, i):
            i = _raw(text, i + 2, out)
            continue
        if c in ('"', "'") and not _digit_separator(text, i):
            i = _quoted(text, i, out)
            continue
        i += 1
    return out


def _ident_before(text, i):
    """Whether text[i] continues an identifier other than a literal prefix (u8R, LR, uR, UR)."""
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] == '_'):
        j -= 1
    return text[j:i] not in ('', 'u8', 'u', 'U', 'L')


def _digit_separator(text, i):
    # 1'000'000: a quote between digits is a digit separator, not a character literal.
    return text[i] == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < len(text) and \
        text[i + 1].isalnum() and (text[i - 1].isdigit() or text[i - 1] in 'abcdefABCDEF')


def _raw(text, i, out):
    paren = text.find('(', i)
    if paren < 0:
        return len(text)
    close = ')' + text[i:paren] + '"'
    end = text.find(close, paren + 1)
    if end < 0:
        return len(text)
    out.append(text[paren + 1:end])
    return end + len(close)


def _quoted(text, i, out):
    quote = text[i]
    data = bytearray()
    j = i + 1
    n = len(text)
    while j < n and text[j] != quote and text[j] != '\n':
        c = text[j]
        if c != '\\':
            data += c.encode('utf-8')
            j += 1
            continue
        e = text[j + 1] if j + 1 < n else ''
        if e in 'uU':
            width = 4 if e == 'u' else 8
            digits = text[j + 2:j + 2 + width]
            try:
                data += chr(int(digits, 16)).encode('utf-8')
            except ValueError:
                pass
            j += 2 + width
        elif e == 'x':
            k = j + 2
            while k < n and text[k] in '0123456789abcdefABCDEF':
                k += 1
            if k > j + 2:
                data.append(int(text[j + 2:k], 16) & 0xFF)
            j = k
        elif e in '01234567':
            k = j + 1
            while k < n and k < j + 4 and text[k] in '01234567':
                k += 1
            data.append(int(text[j + 1:k], 8) & 0xFF)
            j = k
        else:
            data += SIMPLE_ESCAPES.get(e, e).encode('utf-8')
            j += 2
    out.append(data.decode('utf-8', errors='ignore'))
    return j + 1


def with_both_cases(chars):
    out = set(chars)
    for c in chars:
        out.update(c.upper())
        out.update(c.lower())
    return out


def shown_texts(sources, content):
    """(where, text) for every text the game can show."""
    for path in sorted(pathlib.Path(sources).rglob('*')):
        if path.suffix not in ('.cpp', '.h') or not path.is_file():
            continue
        rel = path.relative_to(sources)
        if rel.parts and rel.parts[0] in NOT_SHOWN:
            continue
        for literal in cpp_literals(path.read_text(encoding='utf-8', errors='replace')):
            yield str(rel), literal
    content = pathlib.Path(content)
    for path in sorted(content.rglob('*.txt')):
        if 'fonts' in path.relative_to(content).parts:
            continue  # the fonts' licences
        yield str(path.relative_to(content)), path.read_text(encoding='utf-8', errors='replace')


def shown_characters(sources, content):
    chars = set(ALWAYS)
    for _, text in shown_texts(sources, content):
        chars.update(text)
    return sorted(c for c in with_both_cases(chars) if drawn(c))


def drawn(c):
    """Whether a character is drawn: controls, line breaks and the byte order mark are not."""
    return ord(c) >= 0x20 and not 0x7F <= ord(c) < 0xA0 and c != '\ufeff'


def subset(font, out_dir, chars):
    import logging
    from fontTools import subset as ft_subset
    from fontTools.ttLib import TTFont

    # The subsetter warns about every table it drops (the fonts' Graphite tables, say).
    logging.getLogger('fontTools').setLevel(logging.ERROR)

    options = ft_subset.Options()
    options.flavor = 'woff2'
    options.hinting = False
    options.desubroutinize = True
    options.notdef_outline = True
    # What browsers apply by default stays (kerning, ligatures, the marks that place accents);
    # stylistic alternates and the like, which the game never asks for, go.
    options.layout_features = ['kern', 'liga', 'clig', 'calt', 'ccmp', 'locl', 'mark', 'mkmk',
                               'rlig', 'rvrn']
    source = TTFont(font)
    # The same texts give the same bytes (the file name carries their hash): the font keeps its
    # own date instead of the time of the build.
    source.recalcTimestamp = False
    cmap = source.getBestCmap()
    missing = [c for c in chars if ord(c) not in cmap and c not in ('\u00a0',)]
    subsetter = ft_subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(source)
    out = pathlib.Path(out_dir) / (pathlib.Path(font).stem + '.woff2')
    ft_subset.save_font(source, str(out), options)
    return out, missing


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('command', choices=['chars', 'subset'])
    parser.add_argument('fonts', nargs='*')
    parser.add_argument('--out')
    parser.add_argument('--sources', default=str(ROOT / 'src'))
    parser.add_argument('--content', default=str(ROOT / 'content'))
    args = parser.parse_intermixed_args()
    chars = shown_characters(args.sources, args.content)
    if args.command == 'chars':
        for c in chars:
            print(f'U+{ord(c):04X} {c}')
        return 0
    if not args.out:
        parser.error('subset needs --out DIR')
    pathlib.Path(args.out).mkdir(parents=True, exist_ok=True)
    for font in args.fonts:
        out, missing = subset(font, args.out, chars)
        note = ''
        if missing:
            note = ' (no glyph in the font for ' + ' '.join(f'U+{ord(c):04X}' for c in missing) + ')'
        print(f'{out.name}: {len(chars)} characters, {out.stat().st_size} bytes{note}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
