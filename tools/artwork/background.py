"""The background picture, bitmap resource MYBMP4: a white field in a black
frame with ice-cream cones and wrapped sweets along the edges, drawn with
Pillow at four times the size and averaged down, clear of the boxes' middles
and of the key buttons."""

import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw

from . import formats

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))), "facts"))
import game_facts  # noqa: E402

FACTS = game_facts.read()


def _edges(rect):
    """(left, top, right, bottom) of a fact's (x, y, w, h)."""
    x, y, w, h = rect
    return x, y, x + w, y + h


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


def render_background(scale=1):
    """The picture drawn at `scale` times its size (1 or 2) as a list of rows
    (top first) of (r, g, b) tuples, and the extent (left, top, right,
    bottom; inclusive, in 1x pixels) of each small picture."""
    assert SS % scale == 0
    big = Image.new("RGBA", (BG_W * SS, BG_H * SS), WHITE + (255,))
    extents = []
    for kind, (x, y, w, h), tilt in PICTURES:
        sk = draw_cone(x, y, w, h) if kind == "cone" else draw_sweet(x, y, w, h, tilt)
        big.alpha_composite(sk.img, (sk.left * SS, sk.top * SS))
        l, t, r, b = sk.img.getchannel("A").point(lambda a: 255 if a >= 64 else 0).getbbox()
        extents.append((kind, sk.left + l // SS, sk.top + t // SS,
                        sk.left + (r - 1) // SS, sk.top + (b - 1) // SS))
    # A box filter averages each block of SS / scale pixels square: smooth
    # edges without the ringing halo a windowed-sinc filter leaves around
    # dark outlines.
    w, h = BG_W * scale, BG_H * scale
    small = big.convert("RGB").resize((w, h), Image.Resampling.BOX)
    px = small.load()
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            inside = (FIELD_X0 <= x // scale <= FIELD_X1 and
                      FIELD_Y0 <= y // scale <= FIELD_Y1)
            row.append(px[x, y] if inside else BLACK)
        rows.append(row)
    return rows, extents


def check_background_2x(rows, rows_2x):
    """The 2x picture is the 1x one drawn finer: each 2 x 2 block averages
    to the 1x pixel, within the rounding of Pillow's two averages (which
    are off by up to 1.25 here)."""
    assert len(rows_2x) == 2 * BG_H and len(rows_2x[0]) == 2 * BG_W
    for y in range(BG_H):
        for x in range(BG_W):
            block = (rows_2x[2 * y][2 * x], rows_2x[2 * y][2 * x + 1],
                     rows_2x[2 * y + 1][2 * x], rows_2x[2 * y + 1][2 * x + 1])
            for c in range(3):
                mean = sum(p[c] for p in block) / 4.0
                assert abs(mean - rows[y][x][c]) <= 1.5, ("2x picture", x, y)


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


def background_bmp(rows):
    """The picture as its .bmp file. windres drops the 14-byte file header
    and stores the rest, 848,042 bytes at 1x (3,392,042 at 2x), as the
    resource: the pixels and two zero bytes after them."""
    data = formats.bmp32(rows, tail=b"\0\0")
    assert len(data) == 14 + 40 + len(rows) * len(rows[0]) * 4 + 2
    return data
