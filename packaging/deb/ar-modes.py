#!/usr/bin/env python3
"""Sets the mode of every member of a .deb's ar archive to 100644, as
dpkg-deb writes them: cpack takes them from its temporary files, which have
the builder's umask.

    ar-modes.py PACKAGE.deb
"""

import sys


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    with open(argv[1], "r+b") as f:
        data = bytearray(f.read())
        if not data.startswith(b"!<arch>\n"):
            sys.stderr.write(f"{argv[1]} is not an ar archive\n")
            return 1
        pos = 8
        while pos + 60 <= len(data):
            header = data[pos:pos + 60]
            if header[58:60] != b"`\n":
                sys.stderr.write(f"{argv[1]}: bad member header at {pos}\n")
                return 1
            data[pos + 40:pos + 48] = b"100644  "
            size = int(header[48:58])
            pos += 60 + size + size % 2
        f.seek(0)
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
