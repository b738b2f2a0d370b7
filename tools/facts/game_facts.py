#!/usr/bin/env python3
"""The game's facts for the harness's Python and shell, read from the
program's own layout, screen/window_layout.h (their one source).

    game_facts.py NAME...   each fact's value on a line of its own
    game_facts.py --lines   every fact, one "NAME VALUE" a line

A rectangle prints as "X Y W H", a colour as "R G B", a key as
"SLOT X Y W H LABEL"; a text's newlines print as \\n. From Python:
read() gives a dict from each name (kWindow...) to an int, a tuple or a
str; "kKeys" to a list of (label, (x, y, w, h)). Standard library only.
"""

import os
import re
import sys

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                      os.pardir, "screen", "window_layout.h")

_INT = re.compile(r"^constexpr int (k\w+) = (-?\d+);$", re.M)
_TUPLE = re.compile(r"^constexpr (?:Rect|Colour) (k\w+)\{([-\d, ]+)\};$", re.M)
_TEXT = re.compile(r'^constexpr char (k\w+)\[\] = "((?:[^"\\]|\\.)*)";', re.M)
_KEYS = re.compile(r"^constexpr Key kKeys\[kKeyCount\]\{(.*?)^\};$", re.M | re.S)
_KEY = re.compile(r'\{"((?:[^"\\]|\\.)*)", \{([-\d, ]+)\}\}')


def _unescape(text):
    return text.replace("\\n", "\n").replace('\\"', '"').replace("\\\\", "\\")


def read(path=HEADER):
    with open(path, encoding="utf-8") as f:
        source = f.read()
    facts = {}
    for name, value in _INT.findall(source):
        facts[name] = int(value)
    for name, values in _TUPLE.findall(source):
        facts[name] = tuple(int(v) for v in values.split(","))
    for name, text in _TEXT.findall(source):
        facts[name] = _unescape(text)
    keys = _KEYS.search(source)
    if keys:
        facts["kKeys"] = [(_unescape(label), tuple(int(v) for v in r.split(",")))
                          for label, r in _KEY.findall(keys.group(1))]
    # A fact in a form this does not read is an error, not a silent gap.
    declared = set(re.findall(r"^constexpr \w+ (k\w+)", source, re.M))
    missing = declared - set(facts)
    if missing or len(facts.get("kKeys", ())) != 30:
        raise ValueError(f"{path}: cannot read {sorted(missing) or 'the 30 keys'}")
    return facts


def _text(value):
    if isinstance(value, tuple):
        return " ".join(str(v) for v in value)
    return str(value).replace("\n", "\\n")


def lines(facts):
    for name, value in sorted(facts.items()):
        if name == "kKeys":
            for slot, (label, rect) in enumerate(value):
                yield f"kKeys {slot} {_text(rect)} {label}"
        else:
            yield f"{name} {_text(value)}"


def main(argv):
    if not argv or argv[0] in ("-h", "--help"):
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 0 if argv else 2
    facts = read()
    if argv == ["--lines"]:
        print("\n".join(lines(facts)))
        return 0
    for name in argv:
        if name not in facts or name == "kKeys":
            sys.stderr.write(f"game_facts.py: no fact {name}\n")
            return 2
        print(_text(facts[name]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
