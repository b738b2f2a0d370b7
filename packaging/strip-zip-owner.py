#!/usr/bin/env python3
"""Takes the owner fields out of a zip, in place.

CPack (before CMake 4.3) gives every entry an Info-ZIP Unix extra field with
the uid and gid of whoever built the package, so two builders get two
different zips. This drops that field (0x7875) from the local and central
headers and leaves every other byte as it was: names, times, the other
fields, the compressed data. Zip64 archives are refused; the game's are
small.

usage: strip-zip-owner.py <file.zip>
"""
import struct
import sys

OWNER_FIELD = 0x7875
LOCAL = struct.Struct("<IHHHHHIIIHH")  # 30 bytes, up to the name
CENTRAL = struct.Struct("<IHHHHHHIIIHHHHHII")  # 46 bytes, up to the name
END = struct.Struct("<IHHHHIIH")  # 22 bytes, up to the comment


def without_owner(extra):
    kept, i = b"", 0
    while i + 4 <= len(extra):
        tag, size = struct.unpack_from("<HH", extra, i)
        if tag != OWNER_FIELD:
            kept += extra[i:i + 4 + size]
        i += 4 + size
    return kept + extra[i:]


def strip(data):
    end = data.rfind(b"PK\x05\x06")
    if end < 0:
        raise ValueError("no end of central directory")
    (sig, disk, cd_disk, count_here, count, cd_size, cd_offset,
     comment_size) = END.unpack_from(data, end)
    if 0xFFFF in (count, count_here) or 0xFFFFFFFF in (cd_size, cd_offset):
        raise ValueError("zip64 archives are not handled")

    entries, pos = [], cd_offset
    for _ in range(count):
        fields = list(CENTRAL.unpack_from(data, pos))
        if fields[0] != 0x02014B50:
            raise ValueError("bad central header at %d" % pos)
        name_len, extra_len, comment_len = fields[10:13]
        start = pos + CENTRAL.size
        name = data[start:start + name_len]
        extra = data[start + name_len:start + name_len + extra_len]
        comment = data[start + name_len + extra_len:
                       start + name_len + extra_len + comment_len]
        entries.append((fields, name, extra, comment))
        pos = start + name_len + extra_len + comment_len

    # Each entry's local part runs up to the next one's, or to the central
    # directory: its data and any data descriptor go along unread.
    starts = sorted(fields[16] for fields, _, _, _ in entries) + [cd_offset]
    out, moved = bytearray(data[:starts[0]]), {}
    for here, following in zip(starts, starts[1:]):
        local = list(LOCAL.unpack_from(data, here))
        if local[0] != 0x04034B50:
            raise ValueError("bad local header at %d" % here)
        name_len, extra_len = local[9], local[10]
        body = here + LOCAL.size + name_len + extra_len
        extra = without_owner(data[body - extra_len:body])
        local[10] = len(extra)
        moved[here] = len(out)
        out += LOCAL.pack(*local)
        out += data[here + LOCAL.size:here + LOCAL.size + name_len]
        out += extra + data[body:following]

    new_cd_offset = len(out)
    for fields, name, extra, comment in entries:
        extra = without_owner(extra)
        fields[11] = len(extra)
        fields[16] = moved[fields[16]]
        out += CENTRAL.pack(*fields) + name + extra + comment
    out += END.pack(sig, disk, cd_disk, count_here, count,
                    len(out) - new_cd_offset, new_cd_offset, comment_size)
    out += data[end + END.size:]
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    path = sys.argv[1]
    with open(path, "rb") as f:
        data = f.read()
    stripped = strip(data)
    if stripped != data:
        with open(path, "wb") as f:
            f.write(stripped)


if __name__ == "__main__":
    main()
