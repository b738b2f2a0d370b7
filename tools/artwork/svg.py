"""The icon for desktops and software centres as an SVG document."""

from .large_icon import icon_shapes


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
