#!/usr/bin/env python3
"""Writes the application icon as PNGs for the hicolor icon theme.

    ico-to-png.py ICON.ico OUT_DIR NAME SIZE...

For each SIZE it writes OUT_DIR/SIZExSIZE/apps/NAME.png from the largest
image in the .ico, shrunk by averaging the pixels each output pixel covers
(never enlarged: a size above the largest image is an error). Needs only
Python's standard library, and the same input always gives the same bytes.
"""

import os
import struct
import sys
import zlib


def largest_image(data):
    """The .ico's largest image as (size, rows of (r, g, b, a) pixels)."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count == 0:
        raise ValueError("not an icon file")
    best = None
    for i in range(count):
        w, h, _, _, _, _, length, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        w, h = w or 256, h or 256
        if best is None or w * h > best[0] * best[1]:
            best = (w, h, data[offset:offset + length])
    w, h, image = best
    if w != h:
        raise ValueError("the icon's image is not square")
    if image.startswith(b"\x89PNG"):
        raise ValueError("PNG images inside the icon are not read here")
    return w, decode_dib(image, w, h)


def decode_dib(image, w, h):
    """A BITMAPINFOHEADER image with its AND mask, bottom row first."""
    (header, dib_w, dib_h, _, bits, compression, _, _, _, used,
     _) = struct.unpack_from("<IiiHHIIiiII", image, 0)
    if header != 40 or dib_w != w or dib_h != 2 * h or compression != 0:
        raise ValueError("unexpected icon image header")
    if bits not in (1, 4, 8, 24, 32):
        raise ValueError(f"{bits} bits per pixel are not read here")
    palette = []
    pos = header
    if bits <= 8:
        for _ in range(used or 1 << bits):
            b, g, r, _ = image[pos:pos + 4]
            palette.append((r, g, b))
            pos += 4
    stride = (w * bits + 31) // 32 * 4
    mask_stride = (w + 31) // 32 * 4
    mask_at = pos + stride * h
    rows = []
    for y in range(h):
        src = h - 1 - y  # bottom-up
        line = image[pos + src * stride:pos + (src + 1) * stride]
        mask = image[mask_at + src * mask_stride:]
        row = []
        for x in range(w):
            if bits == 32:
                b, g, r, a = line[4 * x:4 * x + 4]
                rgb = (r, g, b)
            else:
                if bits == 24:
                    b, g, r = line[3 * x:3 * x + 3]
                    rgb = (r, g, b)
                else:
                    per_byte = 8 // bits
                    byte = line[x // per_byte]
                    shift = 8 - bits * (x % per_byte + 1)
                    rgb = palette[(byte >> shift) & ((1 << bits) - 1)]
                a = 0 if mask[x // 8] & (0x80 >> (x % 8)) else 255
            row.append(rgb + (a,))
        rows.append(row)
    return rows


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


def png(rows):
    """An 8-bit RGBA PNG of rows of (r, g, b, a) pixels, with no chunk but the
    image: no time, no gamma, no software name. tools/make-artwork.py writes
    its large icons with it too."""
    h, w = len(rows), len(rows[0])

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body)))

    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 5:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    ico, out_dir, name = argv[1:4]
    with open(ico, "rb") as f:
        size, rows = largest_image(f.read())
    for out in map(int, argv[4:]):
        path = os.path.join(out_dir, f"{out}x{out}", "apps", name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(shrink(rows, size, out)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
