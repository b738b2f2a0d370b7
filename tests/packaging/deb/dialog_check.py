#!/usr/bin/env python3
"""Checks a screenshot of one of the launcher's dialogs (a window that
xdrive shot): its text drawn whole, inside the window.

    dialog_check.py SHOT.png [--japanese]

- The text stands in the dialog's white text box on several lines: wrapped,
  none running across the box's right edge and the last one not cut off by
  its bottom edge (a dialog that does not wrap cuts a line at its edge). The
  box has no margin: a wrapped line may end a pixel short of its edge.
- --japanese: the text has many full-width glyphs, and few of them are
  boxed in an outline, as a face without the character draws it (Pango's
  box with the character's code inside); text read in the wrong encoding
  gives narrow Latin letters instead.
Prints what it found; exits 1 when a check fails. Standard library only.
"""

import os
import sys

sys.dont_write_bytecode = True
_HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [_HERE, os.path.join(_HERE, "..", "..", "support")]
from checks import Checks  # noqa: E402
from shot_check import read_png  # noqa: E402


def white(p):
    return min(p) >= 250


def dark(p):
    return sum(p) < 3 * 140


def text_box(rows):
    """The largest white rectangle's bounds, from its rows and columns that
    are mostly white."""
    h, w = len(rows), len(rows[0])
    cols = [x for x in range(w) if sum(white(rows[y][x]) for y in range(h)) > h // 4]
    if not cols:
        return None
    x0, x1 = cols[0], cols[-1] + 1
    lines = [y for y in range(h) if sum(white(rows[y][x]) for x in range(x0, x1)) > (x1 - x0) // 2]
    return (x0, lines[0], x1, lines[-1] + 1) if lines else None


def spans(mask):
    """Column spans of ink with clear columns between them."""
    used = [any(r[x] for r in mask) for x in range(len(mask[0]))]
    out, start = [], None
    for x, u in enumerate(used + [False]):
        if u and start is None:
            start = x
        elif not u and start is not None:
            out.append((start, x))
            start = None
    return out


def line_heights(inked):
    """Heights of the lines of ink, top to bottom. An underscore drawn a row
    or two below its line (as Debian 13's font draws it) belongs to it."""
    spans_, start = [], None
    for y, v in enumerate(list(inked) + [False]):
        if v and start is None:
            start = y
        elif not v and start is not None:
            spans_.append([start, y])
            start = None
    lines = []
    for s in spans_:
        if lines and s[1] - s[0] <= 2 and s[0] - lines[-1][1] <= 2:
            lines[-1][1] = s[1]
        else:
            lines.append(s)
    return [b - a for a, b in lines]


def boxed(mask, span):
    """Ink whose outline is a whole rectangle: top and bottom rows and the
    first and last columns all inked."""
    g = [r[span[0]:span[1]] for r in mask]
    g = [r for r in g if any(r)]
    return len(g) >= 6 and all(g[0]) and all(g[-1]) and all(r[0] and r[-1] for r in g)


def main(argv):
    if len(argv) not in (2, 3) or (len(argv) == 3 and argv[2] != "--japanese"):
        print(__doc__.split("\n\n")[1].strip(), file=sys.stderr)
        return 2
    rows = read_png(argv[1])
    check = Checks()
    box = text_box(rows)
    if not box:
        check(False, "a white text box in the dialog")
        return 1
    x0, y0, x1, y1 = box
    mask = [[dark(rows[y][x]) for x in range(x0, x1)] for y in range(y0, y1)]
    inked = [any(r) for r in mask]
    heights = line_heights(inked)
    print(f"text box {x1 - x0}x{y1 - y0} at {x0},{y0}; lines of ink {heights} px high")
    check(len(heights) >= 2, "the text is on two lines or more")
    check(not any(r[-1] for r in mask), "no line runs across the box's right edge")
    check(not any(inked[-2:]) and heights and heights[-1] >= 0.7 * max(heights),
          "the last line stands whole above the box's bottom edge")
    if len(argv) == 3:
        wide = boxes = 0
        y = 0
        for h in heights:
            while not inked[y]:
                y += 1
            line = mask[y:y + h]
            for s in spans(line):
                if s[1] - s[0] >= 0.6 * h:
                    wide += 1
                    boxes += boxed(line, s)
            y += h
        print(f"{wide} full-width glyphs, {boxes} of them boxed")
        check(wide >= 10, "many full-width glyphs, as Japanese text has")
        check(boxes <= wide // 5, "few of them in an outline box, as missing characters are drawn")
    return check.status()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
