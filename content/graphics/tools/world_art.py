"""Small SVG drawing kit shared by the object and terrain picture generators.

Every picture of the room world is drawn in one style: flat shapes with a soft
gradient for shading, a dark warm outline and a white highlight. The helpers
here keep that style in one place so each picture function only says *what* it
draws. Coordinates are pixels of one pattern; a sheet of several patterns is
laid out left to right by `Sheet`.
"""

import math
import os

OUT = "#2b2118"  # the dark, warm outline of every object
OW = 1.5  # outline width at 32 px per square


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def _fmt(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Colour between a (t=0) and b (t=1)."""
    ra, rb = _hex(a), _hex(b)
    return _fmt([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def dark(c, t=0.3):
    return mix(c, "#000000", t)


def n(v):
    """Compact number for SVG text."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Sheet:
    """One SVG file: `count` patterns of pw x ph laid out in one row."""

    def __init__(self, pw, ph, count=1):
        self.pw, self.ph, self.count = pw, ph, count
        self.defs = []
        self.body = []
        self._ids = {}
        self.cur = 0

    # --- definitions -------------------------------------------------------
    def _id(self, key, make):
        if key not in self._ids:
            ident = "g%d" % len(self._ids)
            self._ids[key] = ident
            self.defs.append(make(ident))
        return "url(#%s)" % self._ids[key]

    def lin(self, c1, c2, x1=0, y1=0, x2=0, y2=1, mid=None):
        """Linear gradient in object bounding box units."""
        stops = [(0, c1)] + ([(0.5, mid)] if mid else []) + [(1, c2)]
        key = ("l", tuple(stops), x1, y1, x2, y2)

        def make(i):
            s = "".join('<stop offset="%s" stop-color="%s"/>' % (n(o), c) for o, c in stops)
            return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
                i, n(x1), n(y1), n(x2), n(y2), s)

        return self._id(key, make)

    def shade(self, c, vertical=True):
        """The standard soft shading of a body of colour c: lit from the top left."""
        if vertical:
            return self.lin(light(c, 0.3), dark(c, 0.22), 0.2, 0, 0.8, 1)
        return self.lin(light(c, 0.3), dark(c, 0.22), 0, 0.2, 1, 0.8)

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        """Radial gradient; stops = [(offset, colour[, opacity])]."""
        key = ("r", tuple(stops), cx, cy, r, fx, fy)

        def make(i):
            s = ""
            for st in stops:
                op = ' stop-opacity="%s"' % n(st[2]) if len(st) > 2 else ""
                s += '<stop offset="%s" stop-color="%s"%s/>' % (n(st[0]), st[1], op)
            f = ""
            if fx is not None:
                f = ' fx="%s" fy="%s"' % (n(fx), n(fy))
            return '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
                i, n(cx), n(cy), n(r), f, s)

        return self._id(key, make)

    def ball(self, c):
        """Radial shading of a round body."""
        return self.rad([(0, light(c, 0.55)), (0.55, c), (1, dark(c, 0.3))], 0.5, 0.5, 0.6, 0.35, 0.3)

    def clip(self, key, inner):
        def make(i):
            return '<clipPath id="%s">%s</clipPath>' % (i, inner)

        return self._id(("c", key), make)

    # --- patterns ----------------------------------------------------------
    def pattern(self, i):
        """Start drawing pattern i (the origin moves to its cell of the sheet)."""
        if self._open:
            self.body.append(self._close)
        self.cur = i
        self.body.append('<g transform="translate(%d,0)">' % (i * self.pw))
        self._close = "</g>"
        if self.zoom:
            z, cx, cy = self.zoom
            self.body.append('<g transform="translate(%s,%s) scale(%s) translate(-%s,-%s)">' % (
                n(cx), n(cy), n(z), n(cx), n(cy)))
            self._close = "</g></g>"
        self._open = True

    _open = False
    _close = "</g>"
    zoom = None  # (scale, cx, cy): every pattern drawn scaled about that point

    def add(self, s):
        self.body.append(s)

    def svg(self):
        body = list(self.body)
        if self._open:
            body.append(self._close)
        w, h = self.pw * self.count, self.ph
        return (
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            "<defs>%s</defs>\n%s\n</svg>\n" % (w, h, w, h, "".join(self.defs), "\n".join(body))
        )

    # --- shapes ------------------------------------------------------------
    def _st(self, fill, stroke, sw, extra):
        s = ' fill="%s"' % (fill if fill else "none")
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, n(sw))
            if "stroke-linecap" not in extra:
                s += ' stroke-linecap="round"'
        if extra:
            s += " " + extra
        return s

    def rect(self, x, y, w, h, fill, rx=0, stroke=OUT, sw=OW, extra=""):
        self.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
            n(x), n(y), n(w), n(h), n(rx), self._st(fill, stroke, sw, extra)))

    def circle(self, cx, cy, r, fill, stroke=OUT, sw=OW, extra=""):
        self.add('<circle cx="%s" cy="%s" r="%s"%s/>' % (n(cx), n(cy), n(r), self._st(fill, stroke, sw, extra)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUT, sw=OW, extra=""):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            n(cx), n(cy), n(rx), n(ry), self._st(fill, stroke, sw, extra)))

    def path(self, d, fill, stroke=OUT, sw=OW, extra=""):
        self.add('<path d="%s"%s/>' % (d, self._st(fill, stroke, sw, extra)))

    def poly(self, pts, fill, stroke=OUT, sw=OW, extra=""):
        d = "M" + " L".join("%s,%s" % (n(x), n(y)) for x, y in pts) + " Z"
        self.path(d, fill, stroke, sw, extra)

    def line(self, x1, y1, x2, y2, stroke=OUT, sw=OW, extra=""):
        cap = "" if "stroke-linecap" in extra else ' stroke-linecap="round"'
        self.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s"%s%s/>' % (
            n(x1), n(y1), n(x2), n(y2), stroke, n(sw), cap, (" " + extra) if extra else ""))

    def polyline(self, pts, stroke=OUT, sw=OW, extra=""):
        d = "M" + " L".join("%s,%s" % (n(x), n(y)) for x, y in pts)
        self.path(d, None, stroke, sw, extra)

    def shadow(self, cx, cy, rx, ry=None, op=0.22):
        """Soft contact shadow on the ground."""
        ry = ry if ry is not None else rx * 0.28
        g = self.rad([(0, "#000000", op), (1, "#000000", 0)])
        self.ellipse(cx, cy, rx, ry, g, stroke=None)

    def shine(self, cx, cy, rx, ry, rot=-30, op=0.75):
        """The white highlight that every glossy body carries."""
        self.ellipse(cx, cy, rx, ry, "#ffffff", stroke=None,
                     extra='opacity="%s" transform="rotate(%s %s %s)"' % (n(op), n(rot), n(cx), n(cy)))

    def group(self, transform):
        self.add('<g transform="%s">' % transform)

    def end(self):
        self.add("</g>")


def write(path, text):
    """Write only when the content changed, so the build redoes only what changed."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
    return True


def wave(frame, count, phase=0.0):
    return math.sin(2 * math.pi * (frame / count + phase))
