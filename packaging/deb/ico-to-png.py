#!/usr/bin/env python3
"""Writes the application icon as PNGs for the hicolor icon theme.

    ico-to-png.py ICON.ico OUT_DIR NAME SIZE...

For each SIZE it writes OUT_DIR/SIZExSIZE/apps/NAME.png from the largest
image in the .ico, shrunk by averaging the pixels each output pixel covers
(never enlarged: a size above the largest image is an error). The .ico is
read and the PNGs written by the artwork's file formats, with which
tools/make-artwork.py writes its large icons too. Needs only Python's
standard library, and the same input always gives the same bytes.
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tools"))
from artwork.formats import largest_ico_image, png  # noqa: E402


def shrink(rows, size, out):
    """Each output pixel the area-weighted mean of the pixels it covers,
    colours weighted by their alpha so that no transparent colour bleeds."""
    if out > size:
        raise ValueError(f"{out} px is larger than the icon's {size} px")
    scale = size / out
    result = []
    for oy in range(out):
        row = []
        for ox in range(out):
            acc = [0.0, 0.0, 0.0, 0.0]
            y0, y1 = oy * scale, (oy + 1) * scale
            x0, x1 = ox * scale, (ox + 1) * scale
            for y in range(int(y0), min(size, int(-(-y1 // 1)))):
                wy = min(y + 1, y1) - max(y, y0)
                for x in range(int(x0), min(size, int(-(-x1 // 1)))):
                    wgt = wy * (min(x + 1, x1) - max(x, x0))
                    r, g, b, a = rows[y][x]
                    acc[0] += r * a * wgt
                    acc[1] += g * a * wgt
                    acc[2] += b * a * wgt
                    acc[3] += a * wgt
            area = scale * scale
            alpha = acc[3] / area
            if acc[3] > 0:
                rgb = [round(c / acc[3]) for c in acc[:3]]
            else:
                rgb = [0, 0, 0]
            row.append(tuple(rgb) + (round(alpha),))
        result.append(row)
    return result


def main(argv):
    if len(argv) < 5:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    ico, out_dir, name = argv[1:4]
    with open(ico, "rb") as f:
        size, rows = largest_ico_image(f.read())
    for out in map(int, argv[4:]):
        path = os.path.join(out_dir, f"{out}x{out}", "apps", name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(shrink(rows, size, out)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
