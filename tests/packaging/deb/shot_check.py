#!/usr/bin/env python3
"""Checks a screenshot of the game window taken by `--headless`: the game in
play, its words drawn in IPA Mincho.

    shot_check.py SHOT.png IPA_MINCHO.ttf

- In play: a word in white in the blue word box, and typed text in white in
  the black input box, the first letters of the word, drawn alike.
- IPA Mincho: its Latin letters are all half an em wide, so the letters
  stand at one pitch, which the font's metrics give for the game's 40-pixel
  cell; proportional faces put them at uneven steps. None is the empty box
  of a face without Latin letters (Droid Sans Fallback's are all one box),
  and many horizontal strokes are 1-pixel hairlines, as in a Mincho face (a
  Gothic one draws them as thick as its stems).
Prints what it found; exits 1 when a check fails. Standard library only.
"""

import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # nothing left beside the facts
_HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(_HERE, "..", "..", "..", "tools", "facts"),
                os.path.join(_HERE, "..", "..", "support")]
import game_facts  # noqa: E402
from checks import Checks  # noqa: E402

FACTS = game_facts.read()
CELL = FACTS["kTextHeight"]  # the height the game asks for its box font
WINDOW_W, WINDOW_H = FACTS["kWindow"][2:]


def _rows_of(band):
    """The rows of a band where its text's letters stand, window coordinates."""
    return band[1] + 5, band[1] + 45


WORD_BAND = _rows_of(FACTS["kWordBand"])
INPUT_BAND = _rows_of(FACTS["kInputBand"])
_BOX = FACTS["kWordBox"]
TEXT_COLUMNS = (_BOX[0] + 10, _BOX[0] + _BOX[2] - 10)  # short of the rounded ends
BLUE, BLACK = FACTS["kWordFill"], FACTS["kInputFill"]
# A pixel of each box's fill, past its rounded left end (x, y).
WORD_FILL_AT = (_BOX[0] + 30, _BOX[1] + _BOX[3] // 2)
INPUT_FILL_AT = (FACTS["kInputBox"][0] + 30,
                 FACTS["kInputBox"][1] + FACTS["kInputBox"][3] // 2)


def read_png(path):
    """An 8-bit RGB or RGBA PNG (as xdrive writes them) as rows of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB(A) PNGs are read here")
        elif kind == b"IDAT":
            idat += body
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else
                                      b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return rows


def half_width_pitch(font_path):
    """The advance of the font's 'a', in pixels at the game's cell height."""
    with open(font_path, "rb") as f:
        d = f.read()
    tables = {}
    for i in range(struct.unpack_from(">H", d, 4)[0]):
        tag, _, off, _ = struct.unpack_from(">4sIII", d, 12 + 16 * i)
        tables[tag] = off
    units = struct.unpack_from(">H", d, tables[b"head"] + 18)[0]
    ascent, descent = struct.unpack_from(">HH", d, tables[b"OS/2"] + 74)
    metrics = struct.unpack_from(">H", d, tables[b"hhea"] + 34)[0]
    glyph = cmap_glyph(d, tables[b"cmap"], ord("a"))
    advance = struct.unpack_from(">H", d, tables[b"hmtx"] + 4 * min(glyph, metrics - 1))[0]
    return CELL * advance / (ascent + descent)


def cmap_glyph(d, cmap, code):
    """The glyph of a character through the font's Unicode format 4 map."""
    for i in range(struct.unpack_from(">H", d, cmap + 2)[0]):
        platform, encoding, off = struct.unpack_from(">HHI", d, cmap + 4 + 8 * i)
        sub = cmap + off
        if (platform, encoding) not in ((3, 1), (0, 3)) or \
                struct.unpack_from(">H", d, sub)[0] != 4:
            continue
        segs = struct.unpack_from(">H", d, sub + 6)[0] // 2
        ends = sub + 14
        starts = ends + 2 * segs + 2
        deltas, ranges = starts + 2 * segs, starts + 4 * segs
        for s in range(segs):
            end, start = (struct.unpack_from(">H", d, at + 2 * s)[0]
                          for at in (ends, starts))
            if start <= code <= end:
                delta = struct.unpack_from(">h", d, deltas + 2 * s)[0]
                offset = struct.unpack_from(">H", d, ranges + 2 * s)[0]
                if offset == 0:
                    return (code + delta) & 0xFFFF
                at = ranges + 2 * s + offset + 2 * (code - start)
                return struct.unpack_from(">H", d, at)[0]
    raise ValueError("the font maps no 'a'")


def ink_mask(rows, band, ground):
    """Where the text's white ink is, over the box's ground colour."""
    y0, y1 = band
    x0, x1 = TEXT_COLUMNS

    def inked(p):
        return sum(abs(a - b) for a, b in zip(p, (255, 255, 255))) < \
            sum(abs(a - b) for a, b in zip(p, ground))
    return [[inked(rows[y][x]) for x in range(x0, x1)] for y in range(y0, y1)]


def letters(mask, pitch):
    """Column spans of ink with clear columns between them; a span wider
    than one letter (an m touching its neighbour) is cut into letters of
    the pitch."""
    used = [any(row[x] for row in mask) for x in range(len(mask[0]))]
    spans, start = [], None
    for x, u in enumerate(used + [False]):
        if u and start is None:
            start = x
        elif not u and start is not None:
            n = max(1, round((x - start) / pitch))
            spans += [(start + (x - start) * i // n, start + (x - start) * (i + 1) // n)
                      for i in range(n)]
            start = None
    return spans


def glyph(mask, span):
    return tuple(tuple(row[span[0]:span[1]]) for row in mask)


def is_hollow_box(g):
    """An outline rectangle with nothing inside: a missing glyph."""
    rows = [r for r in g if any(r)]
    if len(rows) < 6:
        return False
    top = next(i for i, r in enumerate(g) if any(r))
    bottom = top + len(rows) - 1
    inside = [r[1:-1] for r in g[top + 1:bottom]]
    return all(g[top]) and all(g[bottom]) and all(r[0] and r[-1] for r in g[top:bottom + 1]) \
        and not any(any(r) for r in inside)


def runs(values):
    out, n = [], 0
    for v in list(values) + [False]:
        if v:
            n += 1
        elif n:
            out.append(n)
            n = 0
    return out


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    rows = read_png(argv[1])
    pitch = half_width_pitch(argv[2])
    check = Checks()
    if len(rows) != WINDOW_H or len(rows[0]) != WINDOW_W:
        check(False, f"the shot is the {WINDOW_W} x {WINDOW_H} window, "
              f"not {len(rows[0])} x {len(rows)}")
        return 1
    word_mask = ink_mask(rows, WORD_BAND, BLUE)
    input_mask = ink_mask(rows, INPUT_BAND, BLACK)
    word, typed = letters(word_mask, pitch), letters(input_mask, pitch)
    check(rows[WORD_FILL_AT[1]][WORD_FILL_AT[0]] == BLUE and
          rows[INPUT_FILL_AT[1]][INPUT_FILL_AT[0]] == BLACK,
          "the word box is blue and the input box black")
    check(len(word) >= 3, f"a word is on show ({len(word)} letters)")
    check(1 <= len(typed) < len(word), f"part of it is typed ({len(typed)} letters)")
    if check.failed:
        return 1
    check([glyph(input_mask, s) for s in typed] ==
          [glyph(word_mask, s) for s in word[:len(typed)]],
          "the typed letters are the word's first ones, drawn alike")

    centres = [(a + b) / 2 for a, b in word]
    steps = [b - a for a, b in zip(centres, centres[1:])]
    check(all(abs(s - pitch) <= 2 for s in steps),
          "the letters stand at IPA Mincho's half-em pitch of %.1f px (steps: %s)"
          % (pitch, " ".join("%g" % s for s in steps)))
    shapes = [glyph(word_mask, s) for s in word]
    check(len(set(shapes)) > 1 and not any(is_hollow_box(g) for g in shapes),
          "the letters are glyphs, not the empty boxes of a face without them")
    # A stroke's thickness: the length of an ink run across it, over runs
    # short enough to be strokes rather than a letter's length.
    across = [n for n in runs(row[x] for x in range(len(word_mask[0]))
                              for row in word_mask) if n <= 5]
    hairlines = across.count(1) / max(1, len(across))
    check(hairlines >= 0.15,
          "the horizontal strokes include Mincho's hairlines (%d%% of them 1 px; "
          "a Gothic face draws them as thick as its stems)" % round(100 * hairlines))
    return check.status()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
