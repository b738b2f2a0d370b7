#!/usr/bin/python3
"""Regenerate the game's artwork: res/background.bmp, res/typing-game.ico,
and the icon for desktops and software centres: res/typing-game-128.png,
res/typing-game-256.png and res/typing-game.svg.

    /usr/bin/python3 tools/make-artwork.py

Both files are written below the repository root whatever the current
directory is, and the same bytes come out on every run.  Pillow is used
only to draw the background picture; every stored byte (headers, pixel
rows, colour table, mask) is packed here with struct, so the layout does
not depend on what Pillow's own BMP, ICO or PNG writers would do.
"""

import importlib.util
import math
import os
import struct
import sys

from PIL import Image, ImageChops, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "res")
sys.dont_write_bytecode = True  # nothing left beside the facts
sys.path.insert(0, os.path.join(ROOT, "tools", "facts"))
import game_facts  # noqa: E402

FACTS = game_facts.read()


def _edges(rect):
    """(left, top, right, bottom) of a fact's (x, y, w, h)."""
    x, y, w, h = rect
    return x, y, x + w, y + h

# ---------------------------------------------------------------------------
# Background picture (bitmap resource MYBMP4)
# ---------------------------------------------------------------------------

BG_W, BG_H = FACTS["kWindow"][2:]
# The white field, inclusive: a black frame of 10 pixels at the top and
# left and 9 pixels at the right and bottom surrounds it.
FIELD_X0, FIELD_Y0, FIELD_X1, FIELD_Y1 = 10, 10, 520, 390
SS = 4  # supersampling factor

# Areas of the window that the game covers or keeps clear, in client pixels
# (left, top, right, bottom; right and bottom exclusive).
WORD_BOX = _edges(FACTS["kWordBox"])
INPUT_BOX = _edges(FACTS["kInputBox"])
KEY_BLOCK = _edges(FACTS["kKeyBlock"])

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# Soft-serve ice cream
CREAM = (255, 255, 255)
CREAM_SHADE = (222, 224, 234)
CREAM_LINE = (104, 100, 120)
SPRINKLE = (240, 84, 150)
SPRINKLE_LINE = (190, 40, 105)
WAFER = (222, 160, 86)
WAFER_SHADE = (190, 124, 58)
WAFER_GRID = (160, 98, 40)
WAFER_LINE = (104, 60, 24)

# Wrapped sweet
CANDY = (244, 104, 164)
CANDY_SHADE = (212, 66, 130)
CANDY_LIGHT = (255, 214, 232)
CANDY_STRIPE = (250, 150, 196)
CANDY_LINE = (150, 30, 84)
WRAP = (250, 184, 212)
WRAP_SHADE = (236, 146, 186)
WRAP_LINE = (176, 56, 110)


class Sketch:
    """An RGBA layer drawn at SS times the final resolution.

    Every coordinate handed to its methods is in final (client) pixels,
    relative to the layer's own top-left corner, which sits at (left, top)
    of the picture.
    """

    def __init__(self, left, top, width, height):
        self.left, self.top = left, top
        self.size = (width * SS, height * SS)
        self.img = Image.new("RGBA", self.size, WHITE + (0,))
        self.draw = ImageDraw.Draw(self.img)

    def pts(self, points):
        return [(x * SS, y * SS) for x, y in points]

    def box(self, b):
        return [v * SS for v in b]

    def mask(self):
        m = Image.new("L", self.size, 0)
        return m, ImageDraw.Draw(m)

    def fill(self, colour, mask):
        self.img.paste(colour + (255,), (0, 0), mask)


def shaded_blob(sk, shape, light, shade, line, width, shift):
    """Fill a shape with `shade`, then with `light` where the shape overlaps
    itself moved by `shift` up and left, so that its lower right keeps a
    band of shadow; outline it last.

    shape(draw, dx, dy) fills the shape, moved by (dx, dy), with 255 on a
    mask; shape(draw, 0, 0, outline, width) draws its outline."""
    m, d = sk.mask()
    shape(d, 0, 0)
    sk.fill(shade, m)
    m2, d2 = sk.mask()
    shape(d2, -shift[0], -shift[1])
    sk.fill(light, ImageChops.darker(m, m2))
    shape(sk.draw, 0, 0, line, width)


def draw_cone(left, top, w, h):
    """A soft-serve cone filling the box (left, top, w, h): three tiers of
    white cream with a curled tip and pink sprinkles on a waffle cone."""
    pad = 2
    sk = Sketch(left - pad, top - pad, w + 2 * pad, h + 2 * pad)
    cx = pad + w / 2.0

    def X(f):
        return pad + f * w

    def Y(f):
        return pad + f * h

    line = 1.25 * SS

    # Waffle cone: a slightly rounded triangle.
    cone_top = Y(0.50)
    tip = Y(0.985)
    half = 0.33 * w
    cone_pts = [(cx - half, cone_top), (cx + half, cone_top),
                (cx + 0.04 * w, tip - 0.02 * h), (cx, tip),
                (cx - 0.04 * w, tip - 0.02 * h)]
    m, d = sk.mask()
    d.polygon(sk.pts(cone_pts), fill=255)
    sk.fill(WAFER, m)
    # shadow on the right third
    m2, d2 = sk.mask()
    d2.polygon(sk.pts([(cx + half * 0.30, cone_top), (cx + half + 2, cone_top),
                       (cx, tip + 2)]), fill=255)
    sk.fill(WAFER_SHADE, ImageChops.darker(m, m2))
    # cross-hatched waffle pattern, clipped to the cone
    grid = Image.new("RGBA", sk.size, WAFER_GRID + (0,))
    gd = ImageDraw.Draw(grid)
    step = 0.16 * w
    span = int(h / step) + 4
    for i in range(-span, span + 1):
        x = cx + i * step
        gd.line(sk.pts([(x - h, cone_top - h), (x + h, cone_top + h)]),
                fill=WAFER_GRID + (255,), width=int(0.9 * SS))
        gd.line(sk.pts([(x + h, cone_top - h), (x - h, cone_top + h)]),
                fill=WAFER_GRID + (255,), width=int(0.9 * SS))
    clip = ImageChops.multiply(grid.getchannel("A"), m)
    sk.img.paste(WAFER_GRID + (255,), (0, 0), clip)
    sk.draw.polygon(sk.pts(cone_pts), outline=WAFER_LINE, width=int(line))

    # Cream: tiers from the bottom up, each overlapping the one below so
    # that its lower outline shows as the fold of the swirl.
    tiers = [
        (0.10, 0.90, 0.37, 0.575),
        (0.19, 0.81, 0.245, 0.425),
        (0.29, 0.71, 0.135, 0.29),
    ]
    for (fx0, fx1, fy0, fy1) in tiers:
        b = (X(fx0), Y(fy0), X(fx1), Y(fy1))
        r = (b[3] - b[1]) / 2.0

        def shape(dr, dx, dy, outline=None, width=0, b=b, r=r):
            moved = sk.box((b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy))
            if outline is None:
                dr.rounded_rectangle(moved, radius=r * SS, fill=255)
            else:
                dr.rounded_rectangle(moved, radius=r * SS, outline=outline, width=width)
        shaded_blob(sk, shape, CREAM, CREAM_SHADE, CREAM_LINE, int(line),
                    (0.06 * w, 0.30 * (b[3] - b[1])))

    # Curled tip: a leaning teardrop on top of the last tier.
    tip_pts = []
    base_y = Y(0.165)
    for i in range(25):
        t = i / 24.0
        # left flank rising to the point, then the right flank back down
        if t <= 0.5:
            u = t / 0.5
            x = X(0.37) + (X(0.58) - X(0.37)) * u ** 1.6
            y = base_y - (base_y - Y(0.005)) * math.sin(u * math.pi / 2)
        else:
            u = (t - 0.5) / 0.5
            x = X(0.58) + (X(0.64) - X(0.58)) * math.sin(u * math.pi / 2)
            y = Y(0.005) + (base_y - Y(0.005)) * u ** 0.8
        tip_pts.append((x, y))

    def tip_shape(dr, dx, dy, outline=None, width=0):
        # the base merges into the tier below, so only the flanks are outlined
        p = [(x + dx, y + dy) for x, y in tip_pts]
        if outline is not None:
            dr.line(sk.pts(p), fill=outline, width=width, joint="curve")
        else:
            dr.polygon(sk.pts(p), fill=255)
    shaded_blob(sk, tip_shape, CREAM, CREAM_SHADE, CREAM_LINE, int(line),
                (0.05 * w, 0.0))

    # Sprinkles on the visible band of each tier.
    dots = [
        (0.22, 0.47), (0.40, 0.52), (0.58, 0.46), (0.76, 0.51),
        (0.31, 0.34), (0.51, 0.37), (0.69, 0.33),
        (0.43, 0.215), (0.61, 0.23),
    ]
    rr = max(1.15, 0.022 * w)
    for fx, fy in dots:
        x, y = X(fx), Y(fy)
        sk.draw.ellipse(sk.box((x - rr, y - rr, x + rr, y + rr)),
                        fill=SPRINKLE, outline=SPRINKLE_LINE, width=int(0.5 * SS))
    return sk


def draw_sweet(left, top, w, h, angle=0.0):
    """A wrapped sweet lying across the box (left, top, w, h): an oval pink
    candy with a twisted neck and a pleated fan of wrapper at each end.
    A non-zero `angle` (degrees, anticlockwise) tilts it about its centre."""
    pad = int(max(w, h) * 0.3) + 2
    sk = Sketch(left - pad, top - pad, w + 2 * pad, h + 2 * pad)
    cx, cy = pad + w / 2.0, pad + h / 2.0
    line = int(1.2 * SS)

    body_rx, body_ry = 0.23 * w, 0.40 * h
    neck_x = body_rx * 0.86           # where the twist starts, from centre
    neck_len = 0.085 * w
    neck_hh = 0.13 * h                # half height of the twist
    fan_x = 0.5 * w                   # outer edge of the fan, from centre
    fan_hh = 0.47 * h

    for side in (-1, 1):
        x_in = cx + side * (neck_x + neck_len * 0.7)
        x_out = cx + side * fan_x
        # crinkled outer edge
        edge = []
        n = 9
        for i in range(n + 1):
            yy = cy - fan_hh + 2 * fan_hh * i / n
            xx = x_out - side * (0.028 * w if i % 2 else 0.0)
            edge.append((xx, yy))
        fan = [(x_in, cy - neck_hh * 0.8)] + edge + [(x_in, cy + neck_hh * 0.8)]
        m, d = sk.mask()
        d.polygon(sk.pts(fan), fill=255)
        sk.fill(WRAP_SHADE, m)
        m2, d2 = sk.mask()
        d2.polygon(sk.pts([(x_in, cy - neck_hh)] + edge[:n // 2 + 1] + [(x_in, cy)]), fill=255)
        sk.fill(WRAP, ImageChops.darker(m, m2))
        # pleats radiating from the neck to the tips of the crinkle
        for i in range(2, n - 1, 2):
            sk.draw.line(sk.pts([(x_in, cy), edge[i]]), fill=WRAP_LINE,
                         width=int(0.8 * SS))
        sk.draw.polygon(sk.pts(fan), outline=WRAP_LINE, width=line)

        # the twist: a pinched band with two diagonal folds
        x0 = cx + side * neck_x
        x1 = cx + side * (neck_x + neck_len)
        twist = [(x0, cy - neck_hh * 1.25), (x1, cy - neck_hh),
                 (x1, cy + neck_hh), (x0, cy + neck_hh * 1.25)]
        sk.draw.polygon(sk.pts(twist), fill=WRAP_SHADE, outline=WRAP_LINE, width=line)
        for k in (0.33, 0.70):
            xa = x0 + (x1 - x0) * (k - 0.18)
            xb = x0 + (x1 - x0) * (k + 0.18)
            sk.draw.line(sk.pts([(xa, cy - neck_hh * 1.1), (xb, cy + neck_hh * 1.1)]),
                         fill=WRAP_LINE, width=int(0.9 * SS))

    # the candy itself, with a shadow, diagonal stripes and a glint
    body = (cx - body_rx, cy - body_ry, cx + body_rx, cy + body_ry)
    m, d = sk.mask()
    d.ellipse(sk.box(body), fill=255)
    sk.fill(CANDY_SHADE, m)
    m2, d2 = sk.mask()
    d2.ellipse(sk.box((body[0] - 0.05 * w, body[1] - 0.16 * h,
                       body[2] - 0.05 * w, body[3] - 0.16 * h)), fill=255)
    lit = ImageChops.darker(m, m2)
    sk.fill(CANDY, lit)
    stripes, sd = sk.mask()
    step = body_rx * 0.62
    for i in range(-4, 5):
        x = cx + i * step
        sd.line(sk.pts([(x - body_ry, cy + body_ry), (x + body_ry, cy - body_ry)]),
                fill=255, width=int(0.22 * body_rx * SS))
    sk.fill(CANDY_STRIPE, ImageChops.multiply(stripes, lit))
    sk.draw.ellipse(sk.box(body), outline=CANDY_LINE, width=line)
    gx, gy = cx - body_rx * 0.45, cy - body_ry * 0.48
    sk.draw.ellipse(sk.box((gx - body_rx * 0.22, gy - body_ry * 0.16,
                            gx + body_rx * 0.22, gy + body_ry * 0.16)), fill=CANDY_LIGHT)

    if angle:
        sk.img = sk.img.rotate(angle, resample=Image.Resampling.BICUBIC,
                               center=(cx * SS, cy * SS), fillcolor=WHITE + (0,))
    return sk


# The eight pictures: kind, box (left, top, width, height), tilt.
PICTURES = [
    ("cone", (14, 13, 56, 84), 0),          # top left, under the word box's end
    ("sweet", (440, 28, 68, 44), -20),      # top right, under the word box's end
    ("sweet", (16, 145, 62, 40), 14),       # left edge, under the input box's end
    ("cone", (475, 103, 43, 92), 0),        # right edge, beside the boxes
    ("cone", (46, 323, 50, 66), 0),         # bottom, from left to right
    ("sweet", (148, 332, 104, 50), 8),
    ("cone", (302, 323, 50, 66), 0),
    ("sweet", (400, 330, 106, 52), -10),
]


def render_background():
    """The picture as a list of rows (top first) of (r, g, b) tuples, and
    the extent (left, top, right, bottom; inclusive) of each small picture."""
    big = Image.new("RGBA", (BG_W * SS, BG_H * SS), WHITE + (255,))
    extents = []
    for kind, (x, y, w, h), tilt in PICTURES:
        sk = draw_cone(x, y, w, h) if kind == "cone" else draw_sweet(x, y, w, h, tilt)
        big.alpha_composite(sk.img, (sk.left * SS, sk.top * SS))
        l, t, r, b = sk.img.getchannel("A").point(lambda a: 255 if a >= 64 else 0).getbbox()
        extents.append((kind, sk.left + l // SS, sk.top + t // SS,
                        sk.left + (r - 1) // SS, sk.top + (b - 1) // SS))
    # A box filter averages each 4 x 4 block: smooth edges without the
    # ringing halo a windowed-sinc filter leaves around dark outlines.
    small = big.convert("RGB").resize((BG_W, BG_H), Image.Resampling.BOX)
    px = small.load()
    rows = []
    for y in range(BG_H):
        row = []
        for x in range(BG_W):
            inside = FIELD_X0 <= x <= FIELD_X1 and FIELD_Y0 <= y <= FIELD_Y1
            row.append(px[x, y] if inside else BLACK)
        rows.append(row)
    return rows, extents


def check_background(rows):
    """Keep the layout honest: pictures stay off the key block, the middle
    stays white, and every picture lies inside the white field."""
    def ink(x, y):
        return rows[y][x] != WHITE

    kx0, ky0, kx1, ky1 = KEY_BLOCK
    for y in range(ky0, ky1):
        for x in range(kx0, kx1):
            assert not ink(x, y), ("picture under the key buttons", x, y)
    # above the key block, between the pictures at the two edges
    for y in range(FIELD_Y0 + 1, ky0):
        for x in range(90, 430):
            assert not ink(x, y), ("picture in the middle", x, y)
    for y in range(FIELD_Y0, FIELD_Y1 + 1):
        for x in (FIELD_X0, FIELD_X1):
            assert not ink(x, y), ("picture touches the frame", x, y)
    for x in range(FIELD_X0, FIELD_X1 + 1):
        for y in (FIELD_Y0, FIELD_Y1):
            assert not ink(x, y), ("picture touches the frame", x, y)


def pack_background(rows):
    info = struct.pack("<IiiHHIIiiII", 40, BG_W, BG_H, 1, 32, 0, 0, 2834, 2834, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        for r, g, b in row:
            pixels += bytes((b, g, r, 0))
    body = info + bytes(pixels) + b"\0\0"
    assert len(body) == 848042
    head = struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, 14 + 40)
    return head + body


# ---------------------------------------------------------------------------
# Application icon (icon group 102): 64 x 64, 8 bits per pixel
# ---------------------------------------------------------------------------

ICON = 64
# Palette: the ten colours of the picture first, then a 6x6x6 colour cube
# and a grey ramp so that the table is full and fixed.
K, W, BLUE, CYAN, CYAN2, RED, DRED, GREEN, OLIVE, GREY = range(10)
ICON_COLOURS = [
    (0, 0, 0),        # black
    (255, 255, 255),  # white
    (0, 0, 224),      # blue screen
    (200, 255, 255),  # pale cyan: letters
    (112, 214, 240),  # pale cyan, deeper: the letters' shadow
    (255, 0, 0),      # red lamp
    (128, 0, 0),      # dark red lamp
    (0, 208, 0),      # green lamp
    (128, 128, 0),    # olive lamp
    (176, 176, 176),  # grey keys
]


def icon_palette():
    pal = list(ICON_COLOURS)
    for r in range(6):
        for g in range(6):
            for b in range(6):
                pal.append((r * 51, g * 51, b * 51))
    while len(pal) < 256:
        v = (len(pal) - 226) * 255 // 29
        pal.append((v, v, v))
    assert len(pal) == 256
    return pal


# "Type" in a bold pixel face: 3-pixel stems, 2-pixel bars; x-height rows
# 4-12, descenders down to row 16.
GLYPHS = {
    "T": [
        "###########",
        "###########",
        "....###....",
        "....###....",
        "....###....",
        "....###....",
        "....###....",
        "....###....",
        "....###....",
        "....###....",
        "....###....",
        "....###....",
        "....###....",
    ],
    "y": [
        "", "", "", "",
        "###....###",
        "###....###",
        "###....###",
        "###....###",
        "###....###",
        "###....###",
        "###...####",
        "##########",
        ".#########",
        ".......###",
        ".......###",
        "#########.",
        "########..",
    ],
    "p": [
        "", "", "", "",
        "#########.",
        "##########",
        "###...####",
        "###....###",
        "###....###",
        "###....###",
        "###...####",
        "##########",
        "#########.",
        "###.......",
        "###.......",
        "###.......",
        "###.......",
    ],
    "e": [
        "", "", "", "",
        ".########.",
        "##########",
        "###....###",
        "##########",
        "##########",
        "###.......",
        "###.......",
        "##########",
        ".#########",
    ],
}


def render_icon():
    """The icon as 64 rows (top first) of palette indices, and the set of
    transparent pixels."""
    img = [[K] * ICON for _ in range(ICON)]

    def rect(x0, y0, x1, y1, c):  # inclusive
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                img[y][x] = c

    top, bottom, left, right = 7, 56, 1, 62
    # panel: black outline around white
    rect(left, top, right, bottom, K)
    rect(left + 1, top + 1, right - 1, 39, W)
    # lamps above the screen (red, green, olive) and below it (green, red,
    # dark red), each a 3 x 2 light with a black rim below
    for i, c in enumerate((RED, GREEN, OLIVE)):
        rect(5 + 5 * i, 9, 7 + 5 * i, 10, c)
    for i, c in enumerate((GREEN, RED, DRED)):
        rect(46 + 5 * i, 37, 48 + 5 * i, 38, c)
    # screen: black frame, blue glass
    rect(4, 12, 59, 35, K)
    rect(5, 13, 58, 34, BLUE)
    # the word, with a shadow one pixel down and right
    word = "Type"
    widths = [len(max(GLYPHS[ch], key=len)) for ch in word]
    total = sum(widths) + 2 * (len(word) - 1) + 1
    x = 5 + (54 - total) // 2
    y0 = 15
    for pass_, colour, d in ((0, CYAN2, 1), (1, CYAN, 0)):
        cx = x
        for ch, wd in zip(word, widths):
            for gy, line in enumerate(GLYPHS[ch]):
                for gx, c in enumerate(line):
                    if c == "#":
                        img[y0 + gy + d][cx + gx + d] = colour
            cx += wd + 2
    # keyboard: four rows of twelve keys between black lines; the rows are
    # offset by one pixel in turn, as on a real keyboard
    rect(left + 1, 40, right - 1, bottom - 1, K)
    for r in range(4):
        ky = 41 + 4 * r
        widths = [4] * 12
        widths[11 if r % 2 == 0 else 0] = 5
        kx = left + 1
        for wd in widths:
            rect(kx, ky, kx + wd - 1, ky + 2, GREY)
            kx += wd + 1
        assert kx - 1 == right, kx
    transparent = set()
    for y in range(ICON):
        for x in range(ICON):
            if not (top <= y <= bottom and left <= x <= right):
                transparent.add((x, y))
                img[y][x] = K
    return img, transparent


def pack_icon(img, transparent):
    pal = icon_palette()
    info = struct.pack("<IiiHHIIiiII", 40, ICON, 2 * ICON, 1, 8, 0, 4608, 0, 0, 0, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in pal)
    colour = b"".join(bytes(row) for row in reversed(img))
    mask = bytearray()
    for y in reversed(range(ICON)):
        for xb in range(0, ICON, 8):
            byte = 0
            for bit in range(8):
                if (xb + bit, y) in transparent:
                    byte |= 0x80 >> bit
            mask.append(byte)
    image = info + table + colour + bytes(mask)
    assert len(image) == 5672
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", ICON, ICON, 0, 0, 1, 8, len(image), 6 + 16)
    return head + entry + image


# ---------------------------------------------------------------------------
# The icon for desktops and software centres: the same design as vector
# shapes, drawn at each size (128 and 256 px) and written as SVG
# ---------------------------------------------------------------------------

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
    word = "Type"
    widths = [len(max(GLYPHS[ch], key=len)) for ch in word]
    total = sum(widths) + 2 * (len(word) - 1) + 1
    x0 = 5 + (54 - total) // 2
    for colour, d in ((CYAN2, 0.7), (CYAN, 0.0)):
        x = x0
        for ch, wd in zip(word, widths):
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


def _ico_to_png():
    """The package's PNG writer, whose file name is not a module name."""
    found = importlib.util.spec_from_file_location(
        "ico_to_png", os.path.join(ROOT, "packaging", "deb", "ico-to-png.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


ICO_TO_PNG = _ico_to_png()


def pack_png(rows):
    """The large icons as PNGs, by the writer that makes the package's
    smaller ones from the .ico."""
    return ICO_TO_PNG.png(rows)


def svg_icon():
    """The same shapes as an SVG document, in the 64 x 64 icon's units."""
    def num(v):
        return ("%.3f" % v).rstrip("0").rstrip(".")

    def paint(colour, attr="fill"):
        out = '%s="#%02x%02x%02x"' % ((attr,) + colour[:3])
        if colour[3] != 255:
            out += ' %s-opacity="%s"' % (attr, num(colour[3] / 255.0))
        return out

    def points(pts):
        return " ".join("%s,%s" % (num(x), num(y)) for x, y in pts)

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"'
             ' viewBox="0 0 64 64">',
             '<title>Typing Game</title>']
    for shape in icon_shapes():
        kind = shape[0]
        if kind == "rect":
            _, (x0, y0, x1, y1), radius, colour = shape
            lines.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
                num(x0), num(y0), num(x1 - x0), num(y1 - y0), num(radius), paint(colour)))
        elif kind == "ellipse":
            _, (cx, cy, rx, ry), colour = shape
            lines.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
                num(cx), num(cy), num(rx), num(ry), paint(colour)))
        elif kind == "polygon":
            _, pts, colour = shape
            lines.append('<polygon points="%s" %s/>' % (points(pts), paint(colour)))
        else:
            _, pts, width, colour = shape
            lines.append('<polyline points="%s" fill="none" %s stroke-width="%s"'
                         ' stroke-linecap="round" stroke-linejoin="round"/>' % (
                             points(pts), paint(colour, "stroke"), num(width)))
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode("utf-8")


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
    write("background.bmp", pack_background(rows))
    write("typing-game.ico", pack_icon(img, transparent))
    for size in LARGE_SIZES:
        rows = render_large_icon(size)
        # the panel's corners are clear and its middle opaque, as in the small one
        assert rows[0][0][3] == 0 and rows[size - 1][size - 1][3] == 0
        assert rows[size // 2][size // 2][3] == 255
        write("typing-game-%d.png" % size, pack_png(rows))
    write("typing-game.svg", svg_icon())
    if "-v" in sys.argv[1:]:
        for kind, x0, y0, x1, y1 in extents:
            print("  %-5s x %3d-%3d  y %3d-%3d" % (kind, x0, x1, y0, y1))


if __name__ == "__main__":
    main()
