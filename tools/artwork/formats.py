"""The artwork's file formats, packed and read with struct alone: a 32-bit
BMP, an 8-bit ICO with its mask, an RGBA PNG; and an ICO's largest image
read back. Standard library only, so that the package's build needs no
Pillow; the same input always gives the same bytes."""

import struct
import zlib

# BITMAPINFOHEADER: size, width, height, planes, bits, compression, image
# size, pixels per metre across and down, colours used, colours important.
_INFO = "<IiiHHIIiiII"


def bmp32(rows, tail=b""):
    """A bottom-up 32-bit BMP file of rows (top first) of (r, g, b), at 72
    DPI (2834 pixels a metre), `tail` after the pixels."""
    h, w = len(rows), len(rows[0])
    info = struct.pack(_INFO, 40, w, h, 1, 32, 0, 0, 2834, 2834, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            pixels += bytes((b, g, r, 0))
    body = info + bytes(pixels) + tail
    head = struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, 14 + 40)
    return head + body


def ico8(rows, transparent, palette):
    """An ICO file of one image at 8 bits per pixel: rows (top first) of
    indices into the 256 (r, g, b) of `palette`, and the AND mask set at
    the (x, y) in `transparent`."""
    h, w = len(rows), len(rows[0])
    stride, mask_stride = (w + 3) // 4 * 4, (w + 31) // 32 * 4
    info = struct.pack(_INFO, 40, w, 2 * h, 1, 8, 0, (stride + mask_stride) * h,
                       0, 0, 0, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    colour = b"".join(bytes(row).ljust(stride, b"\0") for row in reversed(rows))
    mask = bytearray()
    for y in reversed(range(h)):
        line = bytearray(mask_stride)
        for x in range(w):
            if (x, y) in transparent:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    image = info + table + colour + bytes(mask)
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 8, len(image),
                        6 + 16)
    return head + entry + image


def png(rows):
    """An 8-bit RGBA PNG of rows of (r, g, b, a) pixels, with no chunk but the
    image: no time, no gamma, no software name."""
    h, w = len(rows), len(rows[0])

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body)))

    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def largest_ico_image(data):
    """An ICO file's largest image as (size, rows of (r, g, b, a) pixels)."""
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
    return w, _decode_dib(image, w, h)


def _decode_dib(image, w, h):
    """A BITMAPINFOHEADER image with its AND mask, bottom row first."""
    (header, dib_w, dib_h, _, bits, compression, _, _, _, used,
     _) = struct.unpack_from(_INFO, image, 0)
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
