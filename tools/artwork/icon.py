"""The application icon, icon group 102: a typing terminal with "Type" on
its screen, drawn pixel by pixel at 64 x 64 in ten colours of a fixed
256-colour table."""

from . import formats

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


WORD = "Type"


def word_layout():
    """Where the word starts on the screen, centred in its glass, and each
    glyph's width; the glyphs stand two pixels apart."""
    widths = [len(max(GLYPHS[ch], key=len)) for ch in WORD]
    total = sum(widths) + 2 * (len(WORD) - 1) + 1
    return 5 + (54 - total) // 2, widths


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
    x, widths = word_layout()
    y0 = 15
    for pass_, colour, d in ((0, CYAN2, 1), (1, CYAN, 0)):
        cx = x
        for ch, wd in zip(WORD, widths):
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


def icon_ico(img, transparent):
    """The icon as its .ico file: one image of 5,672 bytes."""
    data = formats.ico8(img, transparent, icon_palette())
    assert len(data) == 6 + 16 + 5672
    return data
