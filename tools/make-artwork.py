#!/usr/bin/python3
"""Regenerate the game's artwork: res/background.bmp and its drawing at
twice the size for desktops at 200 %, res/background-2x.bmp;
res/typing-game.ico, and the icon for desktops and software centres: res/typing-game-128.png,
res/typing-game-256.png and res/typing-game.svg.

    /usr/bin/python3 tools/make-artwork.py

The files are written below the repository root whatever the current
directory is, and the same bytes come out on every run.  Pillow is used
only to draw; every stored byte (headers, pixel rows, colour table, mask)
is packed by tools/artwork/formats.py with struct, so the layout does not
depend on what Pillow's own BMP, ICO or PNG writers would do.  Before it
writes anything it checks the layout of what it drew.
"""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "res")
sys.dont_write_bytecode = True  # nothing left beside the sources
sys.path.insert(0, os.path.join(ROOT, "tools"))
from artwork import formats  # noqa: E402
from artwork.background import (INPUT_BOX, WORD_BOX, background_bmp,  # noqa: E402
                                check_background, check_background_2x,
                                render_background)
from artwork.icon import icon_ico, render_icon  # noqa: E402
from artwork.large_icon import LARGE_SIZES, render_large_icon  # noqa: E402
from artwork.svg import svg_icon  # noqa: E402


def write(name, data):
    path = os.path.join(RES, name)
    with open(path, "wb") as f:
        f.write(data)
    print("%s: %d bytes" % (os.path.relpath(path, ROOT), len(data)))


def main():
    rows, extents = render_background()
    check_background(rows)
    # The ends of the two boxes hide part of the first three pictures.
    for (kind, x0, y0, x1, y1), (bl, bt, br, bb) in zip(extents, (WORD_BOX, WORD_BOX, INPUT_BOX)):
        overlaps = x0 < br and bl <= x1 and y0 < bb and bt <= y1
        sticks_out = x0 < bl or x1 >= br or y0 < bt or y1 >= bb
        assert overlaps and sticks_out, (kind, x0, y0, x1, y1)
    img, transparent = render_icon()
    assert len(transparent) == 996
    used = {c for row in img for c in row}
    assert used == set(range(10)), sorted(used)
    os.makedirs(RES, exist_ok=True)
    rows_2x, _ = render_background(2)
    check_background_2x(rows, rows_2x)
    bmp = background_bmp(rows)
    assert len(bmp) == 14 + 848042
    write("background.bmp", bmp)
    write("background-2x.bmp", background_bmp(rows_2x))
    write("typing-game.ico", icon_ico(img, transparent))
    for size in LARGE_SIZES:
        rows = render_large_icon(size)
        # the panel's corners are clear and its middle opaque, as in the small one
        assert rows[0][0][3] == 0 and rows[size - 1][size - 1][3] == 0
        assert rows[size // 2][size // 2][3] == 255
        # by the writer that makes the package's smaller ones from the .ico
        write("typing-game-%d.png" % size, formats.png(rows))
    write("typing-game.svg", svg_icon())
    if "-v" in sys.argv[1:]:
        for kind, x0, y0, x1, y1 in extents:
            print("  %-5s x %3d-%3d  y %3d-%3d" % (kind, x0, x1, y0, y1))


if __name__ == "__main__":
    main()
