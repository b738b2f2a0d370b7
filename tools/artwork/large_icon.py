"""The icon for desktops and software centres: the same design as the
application icon, as vector shapes, drawn at each size (128 and 256 px).
svg.py writes the same shapes as SVG."""

import math

from PIL import Image, ImageDraw

from .background import SS, WHITE
from .icon import (BLUE, CYAN, CYAN2, DRED, GREEN, GREY, ICON_COLOURS, OLIVE,
                   RED, WORD, K, W, word_layout)

# Coordinates are in the 64 x 64 icon's pixels, continuous: the pixel
# (x, y) of the small icon is the square from (x, y) to (x + 1, y + 1).
# Where the small icon has to give an outline or a gap a whole pixel, the
# larger ones draw it finer, round the corners and shade the keys and lamps.
LARGE_SIZES = (128, 256)
GLYPH_STROKE = 2.6


def arc(cx, cy, rx, ry, start, end, steps=24):
    """Points on an elliptic arc, angles in degrees anticlockwise from the
    right as seen on screen (y grows downwards)."""
    pts = []
    for i in range(steps + 1):
        t = math.radians(start + (end - start) * i / steps)
        pts.append((cx + rx * math.cos(t), cy - ry * math.sin(t)))
    return pts


def glyph_strokes(ch, x, y):
    """Centre lines of a stroke of the word's letters, the glyph's box at
    (x, y) as in GLYPHS: x-height rows 4-12, descender to row 16."""
    def at(pts):
        return [(x + px, y + py) for px, py in pts]
    if ch == "T":
        return [at([(1.3, 1.3), (9.7, 1.3)]), at([(5.5, 1.3), (5.5, 11.7)])]
    if ch == "y":
        return [at([(1.5, 5.3), (1.5, 9.0)] + arc(5.0, 9.0, 3.5, 2.7, 180, 360)),
                at([(8.5, 5.3), (8.5, 13.2)] + arc(5.0, 13.2, 3.5, 2.4, 0, -150))]
    if ch == "p":
        return [at([(1.5, 5.3), (1.5, 15.7)]),
                at(arc(5.0, 8.5, 3.5, 3.2, 0, 360, 36))]
    if ch == "e":
        return [at([(1.6, 8.5), (8.5, 8.5)] + arc(5.0, 8.5, 3.5, 3.2, 0, 300, 32))]
    raise ValueError(ch)


def icon_shapes():
    """The design as a list of shapes, bottom first:
    ("rect", (x0, y0, x1, y1), radius, rgba),
    ("ellipse", (cx, cy, rx, ry), rgba),
    ("polygon", points, rgba),
    ("stroke", points, width, rgba)."""
    def rgba(c, a=255):
        return tuple(c) + (a,)
    black, white = rgba(ICON_COLOURS[K]), rgba(ICON_COLOURS[W])
    shapes = []
    # panel: a black rim around white, the keyboard's bed black
    shapes.append(("rect", (1, 7, 63, 57), 2.5, black))
    shapes.append(("rect", (1.75, 7.75, 62.25, 44), 1.8, white))
    shapes.append(("rect", (1.75, 40, 62.25, 56.25), 1.8, black))
    # lamps above and below the screen: round lights with a rim and a glint
    lamps = [(6.5 + 5 * i, 10, c) for i, c in enumerate((RED, GREEN, OLIVE))]
    lamps += [(47.5 + 5 * i, 38, c) for i, c in enumerate((GREEN, RED, DRED))]
    for cx, cy, c in lamps:
        shapes.append(("ellipse", (cx, cy, 1.55, 1.3), black))
        shapes.append(("ellipse", (cx, cy, 1.2, 0.95), rgba(ICON_COLOURS[c])))
        shapes.append(("ellipse", (cx - 0.45, cy - 0.35, 0.4, 0.28), rgba(WHITE, 170)))
    # screen: black frame, blue glass, a faint reflection across its top left
    shapes.append(("rect", (4, 12, 60, 36), 2.0, black))
    shapes.append(("rect", (4.8, 12.8, 59.2, 35.2), 1.4, rgba(ICON_COLOURS[BLUE])))
    shapes.append(("polygon", [(6, 13.6), (30, 13.6), (18, 34.4), (6, 34.4)],
                   rgba(WHITE, 22)))
    # the word, with its shadow down and to the right
    x0, widths = word_layout()
    for colour, d in ((CYAN2, 0.7), (CYAN, 0.0)):
        x = x0
        for ch, wd in zip(WORD, widths):
            for pts in glyph_strokes(ch, x, 15):
                shapes.append(("stroke", [(px + d, py + d) for px, py in pts],
                               GLYPH_STROKE, rgba(ICON_COLOURS[colour])))
            x += wd + 2
    # keyboard: four rows of twelve keys, offset by one in turn as on a real
    # keyboard; each key a grey cap with a darker front edge and a lit top
    for r in range(4):
        ky = 41 + 4 * r
        widths = [4] * 12
        widths[11 if r % 2 == 0 else 0] = 5
        kx = 2
        for wd in widths:
            box = (kx + 0.15, ky, kx + wd - 0.15, ky + 3)
            shapes.append(("rect", box, 0.6, (118, 118, 118, 255)))
            shapes.append(("rect", (box[0], box[1], box[2], box[3] - 0.6), 0.55,
                           rgba(ICON_COLOURS[GREY])))
            shapes.append(("rect", (box[0] + 0.5, box[1] + 0.25, box[2] - 0.5,
                                    box[1] + 0.7), 0.2, (224, 224, 224, 255)))
            kx += wd + 1
        assert kx - 1 == 62, kx
    return shapes


def render_large_icon(size):
    """The icon drawn at size x size: each shape drawn at SS times the size
    on a layer of its own, composited, then averaged down."""
    scale = size * SS / 64.0
    big = Image.new("RGBA", (size * SS, size * SS), (0, 0, 0, 0))

    def P(pts):
        return [(x * scale, y * scale) for x, y in pts]

    for shape in icon_shapes():
        layer = Image.new("L", big.size, 0)
        d = ImageDraw.Draw(layer)
        kind = shape[0]
        if kind == "rect":
            _, (x0, y0, x1, y1), radius, colour = shape
            d.rounded_rectangle([x0 * scale, y0 * scale, x1 * scale - 1, y1 * scale - 1],
                                radius=radius * scale, fill=255)
        elif kind == "ellipse":
            _, (cx, cy, rx, ry), colour = shape
            d.ellipse([(cx - rx) * scale, (cy - ry) * scale,
                       (cx + rx) * scale - 1, (cy + ry) * scale - 1], fill=255)
        elif kind == "polygon":
            _, pts, colour = shape
            d.polygon(P(pts), fill=255)
        else:
            _, pts, width, colour = shape
            w = width * scale
            d.line(P(pts), fill=255, width=int(round(w)), joint="curve")
            for x, y in P([pts[0], pts[-1]]):  # round caps
                d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=255)
        alpha = layer.point(lambda a, k=colour[3]: a * k // 255)
        paint = Image.new("RGBA", big.size, colour[:3] + (0,))
        paint.putalpha(alpha)
        big.alpha_composite(paint)
    # Average each SS x SS block, colours weighted by their alpha.
    px = big.load()
    rows = []
    n = SS * SS
    for oy in range(size):
        row = []
        for ox in range(size):
            acc = [0, 0, 0, 0]
            for y in range(oy * SS, oy * SS + SS):
                for x in range(ox * SS, ox * SS + SS):
                    r, g, b, a = px[x, y]
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            if acc[3]:
                rgb = tuple((c + acc[3] // 2) // acc[3] for c in acc[:3])
            else:
                rgb = (0, 0, 0)
            row.append(rgb + ((acc[3] + n // 2) // n,))
        rows.append(row)
    return rows
